// F6's job in-process: the streams of both printer kinds byte for byte and decoded back into
// the picture, the refusals, the settings menu, Esc, and printer faults at a given byte.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "tests/print/expected_streams.h"
#include "tests/print/mono_pictures.h"
#include "tests/print/print_job.h"
#include "tests/print/stream_decoders.h"

namespace {

using namespace std::string_literals;
using print_test::Dots;
using print_test::DotsOf;
using print_test::ExpectSameDots;
using print_test::kHighInvertThenPrint;
using print_test::kHighThenPrint;
using print_test::kInvertThenPrint;
using print_test::kLaser;
using print_test::kMatrix;
using print_test::kPrint;
using print_test::LaserDpiThenPrint;
using print_test::LaserStream;
using print_test::MatrixStream;

// True when any row contains text as a substring; an empty screen, where no @text file was
// written, gives false.
bool ScreenShows(const std::vector<std::string>& screen, const std::string& text) {
    return std::any_of(screen.begin(), screen.end(), [&](const std::string& row) { return row.find(text) != std::string::npos; });
}

class PrintPictureTest : public ::testing::Test {
protected:
    // Overwrites P.PCX on every call and keeps the line length that WriteMonoPcx returns, padding
    // included, because LaserStream takes it as the length of each raster row.
    Dots Picture(int width, int height, uint16_t extra_bytes = 0) {
        Dots picture = DotsOf(width, height, print_test::TestShape());
        bytes_per_line_ = print_test::WriteMonoPcx(job_.folder() / "P.PCX", picture, extra_bytes);
        return picture;
    }
    print_test::PrintResult Print(const std::string& keys) { return job_.ThroughPort("P.PCX", keys); }

    print_test::PrintJobRun job_;
    uint16_t bytes_per_line_ = 0;
};

// Every case uses one extra byte of padding per line. With 8-pin bands, a height of 20 gives two
// full bands and a third band of four rows, while 16 gives exactly two.
TEST_F(PrintPictureTest, MatrixJobsSendTheirBandsByteForByte) {
    const struct {
        const char* name;
        int width, height;
        const char* settings;
        bool high, invert;
    } cases[] = {
        {"100 x 20 LOW: two bands and one of lines 17-20", 100, 20, kPrint, false, false},
        {"100 x 20 HIGH: ESC L 200, every column twice", 100, 20, kHighThenPrint, true, false},
        {"a height of 16 prints no extra band", 100, 16, kPrint, false, false},
        {"inverted: white pixels print", 100, 20, kInvertThenPrint, false, true},
        {"odd width, HIGH and inverted", 13, 9, kHighInvertThenPrint, true, true},
        {"one pixel", 1, 1, kPrint, false, false},
        {"the widest, 640", 640, 8, kPrint, false, false},
    };
    for (const auto& c : cases) {
        const Dots picture = Picture(c.width, c.height, 1);
        // The first key answers the printer-kind question; the case's keys then drive the settings
        // menu.
        const auto result = Print(kMatrix + " "s + c.settings);
        EXPECT_EQ(result.stream, MatrixStream(picture, c.high, c.invert)) << c.name;
        // InvertOutput is expected to be off after the job, even in the cases that switched it on.
        EXPECT_FALSE(result.invert_output_after) << c.name;
    }
}

TEST_F(PrintPictureTest, LaserJetJobsSendTheirRowsByteForByte) {
    const struct {
        const char* name;
        int width, height;
        uint16_t extra_bytes;
        std::string settings;
        int dpi;
        bool invert;
    } cases[] = {
        {"800 wide at 300 dpi: rows of 100 bytes, complemented", 800, 5, 0, kPrint, 300, false},
        {"inverted: the picture's own bytes", 800, 5, 0, kInvertThenPrint, 300, true},
        {"75 dpi", 13, 9, 1, LaserDpiThenPrint(1, false), 75, false},
        {"100 dpi, inverted", 13, 9, 1, LaserDpiThenPrint(2, true), 100, true},
        {"150 dpi", 13, 9, 0, LaserDpiThenPrint(3, false), 150, false},
        {"four steps come back to 300", 13, 9, 0, LaserDpiThenPrint(4, false), 300, false},
        {"the widest, 2000: rows of 250 bytes", 2000, 2, 0, kPrint, 300, false},
        {"641 is too wide for a matrix printer only", 641, 3, 0, kPrint, 300, false},
    };
    // bytes_per_line_ is set by Picture, so each case's expectation uses the row length of the
    // file it just wrote.
    for (const auto& c : cases) {
        const Dots picture = Picture(c.width, c.height, c.extra_bytes);
        const auto result = Print(kLaser + " "s + c.settings);
        EXPECT_EQ(result.stream, LaserStream(picture, c.dpi, c.invert, bytes_per_line_)) << c.name;
        EXPECT_FALSE(result.invert_output_after) << c.name;
    }
}

TEST_F(PrintPictureTest, StreamsDecodeBackIntoThePicture) {
    const Dots picture = Picture(37, 21, 1);
    const struct {
        const char* name;
        std::string keys;
        bool invert;
    } matrix_cases[] = {
        {"LOW", kMatrix + " "s + kPrint, false},
        {"LOW inverted", kMatrix + " "s + kInvertThenPrint, true},
        {"HIGH", kMatrix + " "s + kHighThenPrint, false},
        {"HIGH inverted", kMatrix + " "s + kHighInvertThenPrint, true},
    };
    // The matrix decoder works on a 120-column grid, so the expected dots are the picture doubled
    // in width.
    for (const auto& c : matrix_cases) {
        // Both densities print a pixel as one 60-dpi column: two columns of a 120-dpi grid.
        const Dots expected = (c.invert ? picture.Inverted() : picture).Scaled(2, 1);
        ExpectSameDots(print_test::DecodeEscpBands(Print(c.keys).stream), expected, c.name);
    }
    // Steps 0 to 3 cover all four resolutions. The decoder reports the dpi it read from ESC *t#R,
    // and the table maps each step count to the resolution the menu should reach.
    for (int steps = 0; steps < 4; ++steps) {
        for (const bool invert : {false, true}) {
            int dpi = 0;
            const Dots decoded = print_test::DecodePclRaster(Print(kLaser + " "s + LaserDpiThenPrint(steps, invert)).stream, dpi);
            const std::string name = "LaserJet at " + std::to_string(dpi) + (invert ? " inverted" : "");
            constexpr int kDpiAfterSteps[] = {300, 75, 100, 150};
            EXPECT_EQ(dpi, kDpiAfterSteps[steps]) << name;
            // The line's padding is no part of the picture: nothing prints right of it.
            ExpectSameDots(decoded, invert ? picture.Inverted() : picture, name);
            // The decoder counts every ESC *b row, even blank ones, so this also catches rows
            // dropped at the bottom.
            EXPECT_EQ(decoded.height, picture.height) << name;
        }
    }
}

// Each refusal must send no byte at all and must show its two message lines and the prompt. The
// @text token comes before Enter, so the screen is captured while the message is still waiting.
TEST_F(PrintPictureTest, PicturesThatCannotBePrintedAreRefusedWithTheirMessage) {
    const std::string screen = job_.ScreenToken();
    const struct {
        const char* name;
        int width;
        bool planar;
        std::string keys;
        const char* line1;
        const char* line2;
    } cases[] = {
        {"16 colours", 8, true, screen + " Enter", " P.PCX is not a B/W file!", "   Use F4 to convert this"},
        {"641 on a matrix printer", 641, false, kMatrix + " "s + screen + " Enter", " P.PCX is to wide!", " Max 640 pixels."},
        {"2001 on a matrix printer", 2001, false, kMatrix + " "s + screen + " Enter", " P.PCX is to wide!", " Max 640 pixels."},
        {"2001 on a LaserJet", 2001, false, kLaser + " "s + screen + " Enter", " P.PCX is to wide!", " Max 2000 pixels."},
    };
    for (const auto& c : cases) {
        // The 16-colour case's keys have no printer-kind answer, so that refusal must come before
        // the question is asked.
        if (c.planar) {
            print_test::WritePlanarPcx(job_.folder() / "P.PCX", c.width, 3);
        } else {
            Picture(c.width, 3);
        }
        const auto result = Print(c.keys);
        EXPECT_EQ(result.stream, "") << c.name;
        EXPECT_TRUE(ScreenShows(result.screen, c.line1)) << c.name;
        EXPECT_TRUE(ScreenShows(result.screen, c.line2)) << c.name;
        EXPECT_TRUE(ScreenShows(result.screen, "        Press Enter: ")) << c.name;
    }
}

// "Down Enter" switches invert on, and Esc then leaves the menu without printing; the setting must
// still end up off.
TEST_F(PrintPictureTest, EscInTheSettingsMenuPrintsNothingAndLeavesInvertOutputOff) {
    Picture(10, 10);
    const auto result = Print(kMatrix + " "s + "Down Enter Esc");  // invert switched on, then Esc
    EXPECT_EQ(result.stream, "");
    EXPECT_FALSE(result.invert_output_after);
}

// The port item sits three rows below Print file, and each Enter steps it to the next port. One
// Enter moves the output to LPT2, where other_ports holds LPT2 and LPT3 together. Three Enters
// wrap back to LPT1.
TEST_F(PrintPictureTest, ThePrinterPortItemStepsThroughTheThreePorts) {
    const Dots picture = Picture(10, 3);
    const std::string expected = LaserStream(picture, 300, false, bytes_per_line_);
    const auto port_two = Print(kLaser + " Down Down Down Enter Up Up Up Enter"s);
    EXPECT_EQ(port_two.stream, "");
    EXPECT_EQ(port_two.other_ports, expected);
    const auto back_to_one = Print(kLaser + " Down Down Down Enter Enter Enter Up Up Up Enter"s);
    EXPECT_EQ(back_to_one.stream, expected);
    EXPECT_EQ(back_to_one.other_ports, "");
}

TEST_F(PrintPictureTest, EscStopsAMatrixBandAtItsColumnAndALaserJetBetweenRows) {
    const Dots picture = Picture(100, 20);
    // Seven line polls, then the band's own discarding poll, then one poll per column.
    const auto matrix = job_.ThroughPort("P.PCX", kMatrix + " "s + kPrint + " @wait=40 Esc");
    const std::string full = MatrixStream(picture, false, false);
    // The limit is 3 bytes of band spacing, a 4-byte ESC K header and 100 columns, so Esc must
    // land inside the first band.
    ASSERT_LT(matrix.stream.size(), 3 + 4 + 100u);
    // The last two bytes are ESC 2. Everything before them must be an unbroken prefix of the full
    // stream, cut at a column boundary.
    EXPECT_EQ(matrix.stream, full.substr(0, matrix.stream.size() - 2) + "\x1b" "2") << "no CR LF; normal spacing";
    EXPECT_FALSE(matrix.invert_output_after);

    const auto laser = job_.ThroughPort("P.PCX", kLaser + " "s + kPrint + " @wait=5 Esc");
    const std::string rows = LaserStream(picture, 300, false, bytes_per_line_);
    const std::size_t start = std::string("\x1b*t300R\x1b*r0A").size();
    const std::string end_page = "\x1b*rB\x0c";
    // Each raster row is its ESC *b#W header followed by bytes_per_line_ data bytes.
    const std::size_t row_bytes = std::string("\x1b*b13W").size() + bytes_per_line_;
    ASSERT_GT(laser.stream.size(), start + end_page.size());
    // Integer division counts only whole rows. The equality check below then requires the stream
    // to be exactly those rows plus the page end, so Esc took effect between rows and the page was
    // still ejected.
    const std::size_t sent_rows = (laser.stream.size() - start - end_page.size()) / row_bytes;
    EXPECT_GT(sent_rows, 0u);
    EXPECT_LT(sent_rows, 20u);
    EXPECT_EQ(laser.stream, rows.substr(0, start + sent_rows * row_bytes) + end_page) << "the page is ejected";
}

// Each job is run against each status. The expected stream is every byte up to and including the
// failing one, because the hook records a byte before answering, followed by the `after` calls.
TEST_F(PrintPictureTest, AFaultStopsTheJobAtItsByteSendsTheClosingCommandAndShowsItsMessage) {
    const Dots picture = Picture(100, 20);
    const std::string screen = job_.ScreenToken();
    const struct {
        uint8_t status;
        const char* message;
    } faults[] = {
        {0x01, "   Time out!"}, {0x08, "  I/O Error!"}, {0x20, " Out of Paper!"}, {0x29, "   Time out!"},
        {0x28, "  I/O Error!"},
    };
    const struct {
        const char* name;
        std::string keys;
        std::string stream;
        std::size_t failing_byte;
        std::string after;  // the calls after the failing byte
    } jobs[] = {
        // The printer keeps its fault: the closing command stops at its first byte.
        {"matrix, in the second band", kMatrix + " "s + kPrint, MatrixStream(picture, false, false), 150, "\x1b"},
        // The band spacing has no status: the first band's header meets the fault.
        {"matrix, at its first byte", kMatrix + " "s + kPrint, MatrixStream(picture, false, false), 0, "\x1b\x1b"},
        {"LaserJet, in a row", kLaser + " "s + kPrint, LaserStream(picture, 300, false, bytes_per_line_), 40, "\x1b"},
    };
    for (const auto& job : jobs) {
        for (const auto& fault : faults) {
            // The ScriptedPrinter keeps its default ready value of 0x90 before the failing byte.
            // The screen token before Enter captures the message while it waits.
            const auto result = job_.ThroughScript("P.PCX", job.keys + " " + screen + " Enter",
                                                   {job.failing_byte, fault.status});
            const std::string label = std::string(job.name) + ", status " + std::to_string(fault.status);
            EXPECT_EQ(result.stream, job.stream.substr(0, job.failing_byte + 1) + job.after) << label;
            EXPECT_TRUE(ScreenShows(result.screen, fault.message)) << label;
            EXPECT_TRUE(ScreenShows(result.screen, "  Press Enter ")) << label;
        }
    }
}

// With SIZE_MAX nothing ever fails, so these ready values, busy or selected alone or together,
// must let the whole stream through unchanged.
TEST_F(PrintPictureTest, BusyOrSelectedAloneIsNoFault) {
    const Dots picture = Picture(30, 10);
    for (const uint8_t ready : {0x10, 0x00, 0xD0}) {
        const auto result = job_.ThroughScript("P.PCX", kMatrix + " "s + kPrint, {SIZE_MAX, 0, ready});
        EXPECT_EQ(result.stream, MatrixStream(picture, false, false)) << int(ready);
    }
}

}  // namespace
