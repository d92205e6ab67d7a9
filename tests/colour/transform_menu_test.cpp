// F4 end to end on a headless machine: each path through the menus reaches its job with the
// choices made (the files equal those of the job called directly), Esc at every level writes
// nothing, refused files get their notice while the batch goes on, Esc in the middle of the
// batch ends it, and a full disk ends it with a box and no partial file.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "colour/colour_jobs.h"
#include "colour/tone_settings_dialog.h"
#include "tests/jobs/job_machine.h"
#include "tests/shell/program_run.h"
#include "textui/global_settings.h"
#include "tools/pcx_corpus.h"

namespace {

namespace fs = std::filesystem;
using Bytes = std::vector<uint8_t>;

Bytes FileBytes(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

std::vector<std::string> Listing(const fs::path& folder) {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder)) names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

bool ScreenShows(const std::vector<std::string>& screen, const std::string& text) {
    return std::any_of(screen.begin(), screen.end(),
                       [&](const std::string& row) { return row.find(text) != std::string::npos; });
}

class TransformMenuTest : public ::testing::Test {
protected:
    void Save(const std::string& name, int bits, uint16_t width, uint16_t height) {
        const pcx_corpus::Picture picture =
            pcx_corpus::PatternPicture(name, bits, width, height, pcx_corpus::TightBytesPerLine(bits, width), 0);
        folder_.Write(name, std::string(picture.file.begin(), picture.file.end()));
    }

    test_support::ProgramRun Run(const std::string& keys, const std::vector<std::string>& environment = {}) {
        auto run = test_support::RunVizmor(folder_.path(), keys, environment);
        EXPECT_EQ(run.exit_code, 0) << run.errors;
        return run;
    }

    std::string Screen(const std::string& name) const { return "@text=" + (screens_.path() / name).string(); }
    std::vector<std::string> Read(const std::string& name) const {
        return test_support::ReadScreen(screens_.path() / name);
    }

    test_support::ScratchFolder folder_;
    test_support::ScratchFolder screens_;
};

// Each path of the menus gives the file of its job called directly with the same choices.
TEST_F(TransformMenuTest, EachPathReachesItsJobWithItsChoices) {
    struct Case {
        const char* keys;  // after F4
        const char* target;
        void (*job)(const std::string& name, bool& cancelled);
    };
    const Case cases[] = {
        {"Enter Enter", "#ICTURE.PCX", [](const std::string& n, bool& c) { ConvertToGray(n, c); }},
        {"Enter Down Down Down Enter Up Up Up Enter", "#ICTURE.PCX",  // inverted
         [](const std::string& n, bool& c) {
             GlobalSettings.InvertOutput = true;
             ConvertToGray(n, c);
         }},
        {"Down Enter Enter Enter Enter", "$ICTURE.PCX",
         [](const std::string& n, bool& c) {
             DitherType = 1;
             ExpandFactor = 1;
             DitherToMono(n, c);
         }},
        {"Down Enter Down Enter Down Down Enter Enter", "$ICTURE.PCX",
         [](const std::string& n, bool& c) {
             DitherType = 2;
             ExpandFactor = 3;
             DitherToMono(n, c);
         }},
        {"Down Down Enter Enter", "!ICTURE.PCX", [](const std::string& n, bool& c) { ReduceColors(n, c, 4, 1); }},
        {"Down Down Enter Down Down Enter", "!ICTURE.PCX",
         [](const std::string& n, bool& c) { ReduceColors(n, c, 4, 3); }},
        {"Down Down Down Enter Down Enter", "!ICTURE.PCX",
         [](const std::string& n, bool& c) { ReduceColors(n, c, 8, 2); }},
    };
    Save("PICTURE.PCX", 24, 13, 5);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.keys);
        Run(std::string("Alt+T F4 ") + c.keys + " Alt+Q");
        const Bytes from_menu = FileBytes(folder_.path() / c.target);
        ASSERT_FALSE(from_menu.empty());
        fs::remove(folder_.path() / c.target);
        {
            job_test::JobMachine machine(folder_.path());
            bool cancelled = false;
            c.job("PICTURE .PCX", cancelled);
        }
        EXPECT_EQ(FileBytes(folder_.path() / c.target), from_menu);
        fs::remove(folder_.path() / c.target);
    }
}

TEST_F(TransformMenuTest, EscAtEveryLevelWritesNothing) {
    Save("PICTURE.PCX", 24, 9, 3);
    const char* paths[] = {
        "Esc",                          // the transformation menu
        "Enter Esc",                    // the gray settings
        "Down Enter Esc",               // the dither type
        "Down Enter Enter Esc",         // the scale
        "Down Enter Enter Enter Esc",   // the black-and-white settings
        "Down Down Enter Esc",          // the method for 16 colours
        "Down Down Down Enter Esc",     // the method for 256 colours
    };
    for (const char* keys : paths) {
        SCOPED_TRACE(keys);
        Run(std::string("Alt+T F4 ") + keys + " " + Screen("after.txt") + " Alt+Q");
        EXPECT_EQ(Listing(folder_.path()), std::vector<std::string>{"PICTURE.PCX"});
        EXPECT_FALSE(ScreenShows(Read("after.txt"), "Could not convert"));
    }
}

// A marked file and one of the target's depth get their notices; the files around them are
// converted; a GIF is passed over.
TEST_F(TransformMenuTest, RefusedFilesGetTheirNoticeAndTheBatchGoesOn) {
    Save("A.PCX", 24, 9, 3);
    Save("!B.PCX", 24, 9, 3);
    Save("C.PCX", 8, 9, 3);
    Save("D.PCX", 24, 9, 3);
    folder_.Write("E.GIF", std::string("GIF89a\x40\x01\xC8\x00\xF7\x00\x00", 13) + std::string(40, '\0'));
    Run("Alt+T F4 Down Down Down Enter Enter " + Screen("marked.txt") + " Enter " + Screen("depth.txt") +
        " Enter Alt+Q");
    EXPECT_TRUE(ScreenShows(Read("marked.txt"), "Could not convert !B      .PCX"));
    EXPECT_TRUE(ScreenShows(Read("marked.txt"), "as first letter is a \"!\"."));
    EXPECT_TRUE(ScreenShows(Read("depth.txt"), "Could not convert C       .PCX"));
    EXPECT_TRUE(ScreenShows(Read("depth.txt"), "as it already has 256 colors."));
    EXPECT_EQ(Listing(folder_.path()),
              (std::vector<std::string>{"!.PCX", "!B.PCX", "A.PCX", "C.PCX", "D.PCX", "E.GIF"}));
}

TEST_F(TransformMenuTest, EscInTheMiddleOfTheSecondFileEndsTheBatch) {
    for (const char* name : {"P1.PCX", "P2.PCX", "P3.PCX"}) Save(name, 24, 9, 40);
    // The first file takes 40 looks for a key; Esc comes at the fifth look of the second.
    Run("Alt+T F4 Enter Enter @wait=44 Esc Alt+Q");
    EXPECT_EQ(Listing(folder_.path()), (std::vector<std::string>{"#1.PCX", "P1.PCX", "P2.PCX", "P3.PCX"}));
}

TEST_F(TransformMenuTest, AFullDiskEndsTheBatchWithABoxAndNoPartialFile) {
    Save("P1.PCX", 24, 400, 300);
    Save("P2.PCX", 24, 9, 3);
    Run("Alt+T F4 Enter Enter " + Screen("box.txt") + " Enter Alt+Q", {"VIZMOR_DISK_FREE_KB=16"});
    const std::vector<std::string> box = Read("box.txt");
    EXPECT_TRUE(ScreenShows(box, " Error: "));
    EXPECT_TRUE(ScreenShows(box, "#1.PCX")) << "the box names the file";
    EXPECT_EQ(Listing(folder_.path()), (std::vector<std::string>{"P1.PCX", "P2.PCX"}));
}

}  // namespace
