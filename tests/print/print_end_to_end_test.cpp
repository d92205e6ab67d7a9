// F6 in the whole program, headless, with the printer ports as a user sets them: into a
// file, through a command, and onto the page printer's PNG pages; faults of the real ports
// end in their message and the browser goes on.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "tests/print/expected_streams.h"
#include "tests/print/mono_pictures.h"
#include "tests/shell/program_run.h"
#include "tests/support/test_machine.h"

namespace {

using print_test::Dots;
using print_test::ExpectSameDots;

constexpr const char* kMatrixLow = "Down F6 Enter Enter";
constexpr const char* kMatrixHigh = "Down F6 Enter Down Down Enter Up Up Enter";
constexpr const char* kLaser75 = "Down F6 Down Enter Down Down Enter Up Up Enter";

class PrintEndToEndTest : public ::testing::Test {
protected:
    Dots Picture(int width, int height) {
        Dots picture = print_test::DotsOf(width, height, print_test::TestShape());
        bytes_per_line_ = print_test::WriteMonoPcx(folder_.path() / "P.PCX", picture);
        return picture;
    }
    test_support::ProgramRun Run(const std::string& keys, const std::string& printer) {
        auto run = test_support::RunVizmor(folder_.path(), keys + " Alt+Q", {"VIZMOR_LPT1=" + printer});
        EXPECT_EQ(run.exit_code, 0) << run.errors;
        return run;
    }
    std::string Read(const std::string& name) {
        std::ifstream file(folder_.path() / name, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(file), {});
    }
    std::string ScreenToken() const { return "@text=" + (screens_.path() / "screen.txt").string(); }
    bool ScreenShows(const std::string& text) const {
        const auto rows = test_support::ReadScreen(screens_.path() / "screen.txt");
        return std::any_of(rows.begin(), rows.end(), [&](const std::string& row) { return row.find(text) != std::string::npos; });
    }

    test_support::ScratchFolder folder_;
    test_support::ScratchFolder screens_;
    uint16_t bytes_per_line_ = 0;
};

TEST_F(PrintEndToEndTest, JobsAreAppendedToTheFileOneAfterAnother) {
    const Dots picture = Picture(37, 21);
    Run(std::string(kMatrixLow) + " F6 Down Enter Enter", "file:out.prn");
    EXPECT_EQ(Read("out.prn"), print_test::MatrixStream(picture, false, false) +
                                   print_test::LaserStream(picture, 300, false, bytes_per_line_));
}

TEST_F(PrintEndToEndTest, ACommandGetsTheJobOnItsInput) {
    const Dots picture = Picture(37, 21);
    Run(kMatrixHigh, "pipe:cat > piped.prn");
    EXPECT_EQ(Read("piped.prn"), print_test::MatrixStream(picture, true, false));
}

TEST_F(PrintEndToEndTest, ThePagePrinterShowsThePictureAtItsDotSize) {
    const Dots picture = Picture(37, 21);
    // The pages go to a folder of their own elsewhere: in the picture's folder it would be
    // listed before the picture.
    const std::filesystem::path pages = screens_.path();
    Run(std::string(kMatrixLow) + " " + kLaser75 + " " + kMatrixHigh, "page:" + pages.string());
    // A matrix page: 8.5 x 11 inch at 120 x 72 dots an inch, a 60-dpi pixel two dots wide.
    const Dots matrix_page = print_test::ReadPngDots(pages / "lpt1-page-0001.png");
    EXPECT_EQ(matrix_page.width, 1020);
    EXPECT_EQ(matrix_page.height, 792);
    ExpectSameDots(matrix_page, picture.Scaled(2, 1), "matrix page");
    // A LaserJet page at 300 dots an inch: a 75-dpi pixel is 4 x 4 dots.
    const Dots laser_page = print_test::ReadPngDots(pages / "lpt1-page-0002.png");
    EXPECT_EQ(laser_page.width, 2550);
    EXPECT_EQ(laser_page.height, 3300);
    ExpectSameDots(laser_page, picture.Scaled(4, 4), "LaserJet page");
    // At high density each column comes twice at 120 dpi: the same dots.
    ExpectSameDots(print_test::ReadPngDots(pages / "lpt1-page-0003.png"), picture.Scaled(2, 1), "matrix page, HIGH");
    EXPECT_FALSE(std::filesystem::exists(pages / "lpt1-page-0004.png"));
}

TEST_F(PrintEndToEndTest, FaultsOfTheRealPortsShowTheirMessageAndNothingHangs) {
    Picture(640, 480);  // more than a pipe holds
    const struct {
        const char* name;
        std::string printer;
        const char* message;
    } cases[] = {
        {"a command that ends early", "pipe:head -c 10 >/dev/null", "  I/O Error!"},
        {"a command that cannot start reading", "pipe:exit 3", "  I/O Error!"},
        {"a file in no folder", "file:no/such/folder/out.prn", " Out of Paper!"},
        {"a full disk", "file:/dev/full", "  I/O Error!"},
    };
    for (const auto& c : cases) {
        Run(std::string(kMatrixHigh) + " " + ScreenToken() + " Enter", c.printer);
        EXPECT_TRUE(ScreenShows(c.message)) << c.name;
    }
}

}  // namespace
