// Files named on the command line: found as PCX pictures and as ANSI files (wildcards,
// other folders, the same file twice), shown one after another until Esc, and the program
// ends after the last; without a name found the browser starts.

#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "tests/shell/program_run.h"
#include "tests/shell/slides.h"
#include "tests/support/test_machine.h"

namespace {

namespace fs = std::filesystem;
using test_support::Colour;
using test_support::Slide;

constexpr Colour kRed = {255, 0, 0};
constexpr Colour kGreen = {0, 255, 0};

class CommandLineViewTest : public ::testing::Test {
protected:
    void SetUp() override {
        // 320 x 200: the automatic choice shows each picture filling its mode.
        folder_.Write("R.PCX", test_support::UniformPcx(320, 200, kRed));
        folder_.Write("G.PCX", test_support::UniformPcx(320, 200, kGreen));
        folder_.Write("C.ANS", "\x1b[1;33mcee\r\n");
        folder_.Write("SUB/D.ANS", "dee");
        folder_.Write("X.GIF", test_support::GifHeader());
    }

    test_support::ProgramRun Run(const std::string& keys, const std::vector<std::string>& arguments,
                                 const std::vector<std::string>& environment = {}) {
        return test_support::RunVizmor(folder_.path(), keys, environment, arguments);
    }

    // A key script token that writes a file only if the program is still running.
    std::string Never() const { return "@text=" + (dumps_.path() / "never.txt").string(); }
    bool NeverWritten() const { return !fs::exists(dumps_.path() / "never.txt"); }

    static bool IsPicture(const Slide& slide, Colour colour) {
        return slide.picture && slide.uniform && slide.colour == colour;
    }
    static bool IsText(const Slide& slide, const std::string& first_row) {
        return !slide.picture && slide.text.size() == 25 && slide.text[0].starts_with(first_row);
    }

    test_support::ScratchFolder folder_;
    test_support::ScratchFolder dumps_;
    test_support::SlideFiles slides_{dumps_.path()};
};

TEST_F(CommandLineViewTest, AStarShowsEveryPictureThenEveryAnsiFileAndTheProgramEnds) {
    folder_.Write("E.ANS", "eee");
    std::string keys;
    for (int n = 1; n <= 4; ++n) keys += slides_.Dump(n) + "Space ";
    const auto run = Run(keys + Never(), {"*"});
    ASSERT_EQ(run.exit_code, 0) << run.errors;
    EXPECT_TRUE(NeverWritten()) << "the program went on after the last file";
    // In the order of the directory search, which the host decides: the pictures first.
    const Slide first = slides_.Read(1), second = slides_.Read(2), third = slides_.Read(3), fourth = slides_.Read(4);
    EXPECT_TRUE((IsPicture(first, kRed) && IsPicture(second, kGreen)) ||
                (IsPicture(first, kGreen) && IsPicture(second, kRed)));
    EXPECT_TRUE((IsText(third, "cee") && IsText(fourth, "eee")) || (IsText(third, "eee") && IsText(fourth, "cee")));
}

TEST_F(CommandLineViewTest, NamesAreFoundTwiceInOtherFoldersAndMissingNamesAndOptionsFindNothing) {
    std::string keys;
    for (int n = 1; n <= 4; ++n) keys += slides_.Dump(n) + "Space ";
    const auto run = Run(keys + Never(), {"R.PCX", "nope", "r", "/AUTO", "SUB\\D.ANS", "sub/d"});
    ASSERT_EQ(run.exit_code, 0) << run.errors;
    EXPECT_TRUE(IsPicture(slides_.Read(1), kRed));
    EXPECT_TRUE(IsPicture(slides_.Read(2), kRed)) << "the same file named twice is shown twice";
    EXPECT_TRUE(IsText(slides_.Read(3), "dee"));
    EXPECT_TRUE(IsText(slides_.Read(4), "dee"));
    EXPECT_TRUE(NeverWritten());
}

TEST_F(CommandLineViewTest, AnsiFilesAndPicturesAlternate) {
    std::string keys;
    for (int n = 1; n <= 3; ++n) keys += slides_.Dump(n) + "Space ";
    const auto run = Run(keys + Never(), {"C", "G", "SUB\\D"});
    ASSERT_EQ(run.exit_code, 0) << run.errors;
    const Slide first = slides_.Read(1);
    EXPECT_TRUE(IsText(first, "cee"));
    ASSERT_FALSE(first.text.empty());
    EXPECT_TRUE(IsPicture(slides_.Read(2), kGreen));
    EXPECT_TRUE(IsText(slides_.Read(3), "dee")) << "the text screen is back after the picture";
    EXPECT_TRUE(NeverWritten());
}

TEST_F(CommandLineViewTest, EscEndsTheRunAfterAPictureOrInTheMiddleOfAnAnsiFile) {
    auto run = Run("Esc " + Never(), {"R", "C"});
    ASSERT_EQ(run.exit_code, 0) << run.errors;
    EXPECT_TRUE(NeverWritten()) << "C.ANS was shown after Esc";

    // Esc arrives while the long file is still being shown: no key is waited for after it.
    folder_.Write("LONG.ANS", std::string(4000, 'x'));
    run = Run("@wait=100 Esc " + Never(), {"LONG", "R"});
    ASSERT_EQ(run.exit_code, 0) << run.errors;
    EXPECT_TRUE(NeverWritten());
}

TEST_F(CommandLineViewTest, WithoutANameFoundTheBrowserStarts) {
    const auto list = dumps_.path() / "list.txt";
    const auto run = Run("@text=" + list.string() + " Alt+Q", {"NOPE", "/AUTO"});
    ASSERT_EQ(run.exit_code, 0) << run.errors;
    std::string screen;
    for (const std::string& row : test_support::ReadScreen(list)) screen += row;
    EXPECT_NE(screen.find("R       .PCX"), std::string::npos) << screen;
}

}  // namespace
