// The slide show (F8): the tagged pictures and ANSI files in turn, pass after pass, until
// Esc; untagged entries and other kinds are passed over; a mode that cannot be set ends it
// with its box.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/shell/program_run.h"
#include "tests/shell/slides.h"
#include "tests/support/test_machine.h"

namespace {

using test_support::Colour;
using test_support::ReadScreen;
using test_support::Slide;

constexpr Colour kRed = {255, 0, 0};

class SlideShowTest : public ::testing::Test {
protected:
    test_support::ProgramRun Run(const std::string& keys, const std::vector<std::string>& environment = {}) {
        return test_support::RunVizmor(folder_.path(), keys, environment);
    }

    std::string Screen(const std::string& name) {
        std::string screen;
        for (const std::string& row : ReadScreen(dumps_.path() / name)) screen += row + "\n";
        return screen;
    }
    std::string Dump(const std::string& name) { return "@text=" + (dumps_.path() / name).string() + " "; }

    test_support::ScratchFolder folder_;
    test_support::ScratchFolder dumps_;
    test_support::SlideFiles slides_{dumps_.path()};
};

TEST_F(SlideShowTest, AnAnsiFileInFiftyLinesAndAPictureAlternateUntilEsc) {
    folder_.Write("A.ANS", "\x1b[50;1Hbottom");
    folder_.Write("B.PCX", test_support::UniformPcx(320, 200, kRed));
    // 50 lines (the second item twice), F7 for the picture's own mode, then ".." A B with
    // both files tagged. The script presses its keys while the show pauses after a slide.
    std::string keys = "Alt+A Down Enter Enter Down Enter F7 Down Space Space F8 ";
    for (int n = 1; n <= 4; ++n) keys += slides_.Dump(n) + (n < 4 ? "Space " : "Esc ");
    const auto run = Run(keys + Dump("list.txt") + "Alt+Q");
    ASSERT_EQ(run.exit_code, 0) << run.errors;
    for (int n : {1, 3}) {
        SCOPED_TRACE(n);
        const Slide ansi = slides_.Read(n);
        EXPECT_FALSE(ansi.picture);
        EXPECT_EQ(ansi.height, 400) << "50 rows of the 8x8 font";
        ASSERT_EQ(ansi.text.size(), 50u);
        EXPECT_TRUE(ansi.text[49].starts_with("bottom"));
    }
    for (int n : {2, 4}) {
        SCOPED_TRACE(n);
        const Slide picture = slides_.Read(n);
        EXPECT_TRUE(picture.picture && picture.uniform && picture.colour == kRed);
    }
    const std::vector<std::string> list = ReadScreen(dumps_.path() / "list.txt");
    EXPECT_EQ(list.size(), 25u) << "the browser is back in 25 lines";
    EXPECT_NE(Screen("list.txt").find("A       .ANS"), std::string::npos);
}

TEST_F(SlideShowTest, TwoGifFilesShowNothingAndTheShowRunsUntilEsc) {
    folder_.Write("A.GIF", test_support::GifHeader());
    folder_.Write("B.GIF", test_support::GifHeader());
    const auto run = Run("Down Space Space F8 Esc " + Dump("list.txt") + "Alt+Q");
    ASSERT_EQ(run.exit_code, 0) << run.errors;
    EXPECT_NE(Screen("list.txt").find("A       .GIF"), std::string::npos);
}

TEST_F(SlideShowTest, APictureWhoseModeCannotBeSetEndsTheShowWithTheBox) {
    folder_.Write("B.PCX", test_support::UniformPcx(320, 200, kRed));
    folder_.Write("C.ANS", "cee");
    // "+": 800 x 600 x 256, which this adapter refuses to set.
    const auto run = Run("+ Down Space Space F8 " + Dump("box.txt") + "Enter " + Dump("list.txt") + "Alt+Q",
                         {"VIZMOR_REFUSE_MODE=103"});
    ASSERT_EQ(run.exit_code, 0) << run.errors;
    const std::string box = Screen("box.txt");
    EXPECT_NE(box.find("Could not open graphics"), std::string::npos) << box;
    EXPECT_EQ(Screen("list.txt").find("Could not open graphics"), std::string::npos);
}

}  // namespace
