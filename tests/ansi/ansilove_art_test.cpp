// Real ANSI art no one here wrote (the examples that come with ansilove): the screen VIZMOR
// leaves after each, as the headless key script writes it, against the bottom 25 rows of
// what ansilove renders of the same file, cell by cell (ansilove_cells.py). Four of the five
// end with a SAUCE record, which neither shows; one of them also carries a second record in
// the middle of its art without the 1Ah before it, which both show (in black on black).

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "tests/shell/program_run.h"
#include "tests/support/test_machine.h"

namespace {

namespace fs = std::filesystem;

const fs::path kExamples = "/usr/share/doc/ansilove/examples";

// Runs `command` and answers its standard output; `status` gets its exit status.
std::string Output(const std::string& command, int& status) {
    std::string output;
    FILE* pipe = popen(command.c_str(), "r");
    if (pipe == nullptr) return output;
    char buffer[4096];
    for (std::size_t count = 0; (count = fread(buffer, 1, sizeof buffer, pipe)) > 0;) output.append(buffer, count);
    status = pclose(pipe);
    return output;
}

struct Artwork {
    const char* name;  // of the test
    const char* file;
    // A cell where the two differ ("ROW,COLUMN"), left out of the comparison, and what the
    // screen shows there (the start of its row); empty when they agree everywhere.
    const char* differing_cell;
    const char* row_starts;
};

class AnsiloveArtTest : public ::testing::TestWithParam<Artwork> {};

TEST_P(AnsiloveArtTest, TheScreenIsTheBottomOfWhatAnsiloveRenders) {
    const Artwork& art = GetParam();
    ASSERT_TRUE(fs::exists(kExamples / art.file)) << "ansilove's examples are missing (tools/deps.sh installs them)";
    test_support::ScratchFolder folder;
    fs::copy_file(kExamples / art.file, folder.path() / "ART.ANS");
    const fs::path text = folder.path() / "screen.txt";
    const fs::path attrs = folder.path() / "screen.attrs";
    const auto run = test_support::RunVizmor(folder.path(), "@text=" + text.string() + " @attrs=" + attrs.string() + " Esc",
                                             {}, {"ART.ANS"});
    ASSERT_EQ(run.exit_code, 0) << run.errors;
    int status = -1;
    const std::string output = Output("/usr/bin/python3 " VIZMOR_SOURCE_DIR "/tests/ansi/ansilove_cells.py " +
                                          (folder.path() / "ART.ANS").string() + " " + text.string() + " " +
                                          attrs.string() + " " + folder.path().string() + " " + art.differing_cell,
                                      status);
    EXPECT_EQ(status, 0) << output;
    EXPECT_EQ(output, "cells 2000 differ 0\n");
    if (*art.differing_cell == '\0') return;
    const std::vector<std::string> screen = test_support::ReadScreen(text);
    const int row = std::stoi(art.differing_cell);
    ASSERT_GE(screen.size(), static_cast<std::size_t>(row));
    EXPECT_TRUE(screen[static_cast<std::size_t>(row - 1)].starts_with(art.row_starts)) << screen[static_cast<std::size_t>(row - 1)];
}

INSTANTIATE_TEST_SUITE_P(Examples, AnsiloveArtTest,
                         ::testing::Values(Artwork{"BsAlove", "burps/bs-alove.ans", "", ""},
                                           Artwork{"BsAnsilove", "burps/bs-ansilove.ans", "", ""},
                                           // This one ends with a 1Ah that precedes no SAUCE record:
                                           // shown as its character (an arrow) after the last line,
                                           // where ansilove stops at any 1Ah.
                                           Artwork{"ClAl02", "cleaner/cl!-al02.ans", "25,1", "\u2192 "},
                                           Artwork{"ClAl05", "cleaner/cl!-al05.ans", "", ""},
                                           Artwork{"NSilove", "nail/n-silove.ans", "", ""}),
                         [](const ::testing::TestParamInfo<Artwork>& info) { return std::string(info.param.name); });

}  // namespace
