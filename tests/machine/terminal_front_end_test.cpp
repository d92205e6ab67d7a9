// The terminal front end end to end: a small program on a real pseudo-terminal, read back
// through an in-memory terminal. Text, colours, cursor, keys, graphics, and the terminal
// given back however the run ends.

#include <gtest/gtest.h>

#include <signal.h>

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>

#include "tests/support/pty_terminal.h"
#include "tests/support/test_machine.h"

namespace {

using test_support::PtyOptions;
using test_support::PtyTerminal;
using test_support::TerminalCell;

std::string ProbePath() { return FRONT_PROBE_PATH; }

// xterm-direct2 gives exact colours the in-memory terminal understands but no alternate
// screen; xterm-256color has the alternate screen.
PtyOptions Probe(std::vector<std::string> environment = {}, int columns = 80,
                 const std::string& term = "xterm-direct2") {
    PtyOptions options;
    options.argv = {ProbePath()};
    environment.push_back("VIZMOR_DISPLAY=terminal");
    environment.push_back("VIZMOR_SOUND=off");
    options.environment = environment;
    options.columns = columns;
    options.term = term;
    return options;
}

bool SameColour(const uint8_t (&actual)[3], uint32_t rgb) {
    return actual[0] == (rgb >> 16 & 255) && actual[1] == (rgb >> 8 & 255) && actual[2] == (rgb & 255);
}

TEST(TerminalFrontEndTest, ShowsTheTextScreenInItsColoursWithTheCursor) {
    PtyTerminal terminal(Probe());
    ASSERT_TRUE(terminal.WaitForText("READY")) << terminal.ScreenText();
    const TerminalCell ready = terminal.Cell(0, 0);
    EXPECT_EQ(ready.text, "R");
    EXPECT_TRUE(SameColour(ready.foreground, 0xFFFF55));
    EXPECT_TRUE(SameColour(ready.background, 0x0000AA));
    const TerminalCell bright_background = terminal.Cell(0, 10);
    EXPECT_TRUE(SameColour(bright_background.foreground, 0xFFFFFF));
    EXPECT_TRUE(SameColour(bright_background.background, 0xFF5555));
    EXPECT_EQ(terminal.Cell(0, 11).text, "\u2554");
    EXPECT_TRUE(terminal.WaitFor([&] { return terminal.CursorRow() == 5 && terminal.CursorColumn() == 7; }));
    EXPECT_NE(terminal.Row(3).find("COLS 80"), std::string::npos);
}

TEST(TerminalFrontEndTest, KeysReachTheProgramAsBiosCodesWithTheirShiftFlags) {
    PtyTerminal terminal(Probe());
    ASSERT_TRUE(terminal.WaitForText("READY"));
    struct Case {
        std::function<void()> press;
        const char* shown;
    };
    const Case cases[] = {
        {[&] { terminal.SendKey(static_cast<VTermKey>(VTERM_KEY_FUNCTION(1))); }, "KEY 3B00 FLAGS 00"},
        {[&] { terminal.SendKey(static_cast<VTermKey>(VTERM_KEY_FUNCTION(10))); }, "KEY 4400 FLAGS 00"},
        {[&] { terminal.SendKey(VTERM_KEY_UP); }, "KEY 4800 FLAGS 00"},
        {[&] { terminal.SendKey(VTERM_KEY_PAGEDOWN); }, "KEY 5100 FLAGS 00"},
        {[&] { terminal.SendText("q", VTERM_MOD_ALT); }, "KEY 1000 FLAGS 08"},
        {[&] { terminal.SendText("A"); }, "KEY 1E41 FLAGS 02"},
        {[&] { terminal.SendKey(VTERM_KEY_ENTER); }, "KEY 1C0D FLAGS 00"},
        {[&] { terminal.SendBytes("\x03"); }, "KEY 2E03 FLAGS 04"},
        {[&] { terminal.SendBytes("\x1C"); }, "KEY 0000 FLAGS 04"},  // Ctrl+\ for Ctrl-Break
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.shown);
        c.press();
        EXPECT_TRUE(terminal.WaitFor([&] { return terminal.Row(2).starts_with(c.shown); }, std::chrono::milliseconds(3000)))
            << terminal.Row(2);
    }
}

TEST(TerminalFrontEndTest, TheEndGivesTheTerminalBackAndThenPrintsTheProgramsOutput) {
    PtyTerminal terminal(Probe({}, 80, "xterm-256color"));
    ASSERT_TRUE(terminal.WaitForText("READY"));
    EXPECT_TRUE(terminal.AlternateScreen());
    terminal.SendKey(VTERM_KEY_ESCAPE);
    EXPECT_EQ(terminal.WaitForExit(), 0);
    EXPECT_FALSE(terminal.AlternateScreen());
    EXPECT_TRUE(terminal.CursorVisible());
    const std::string& output = terminal.Output();
    EXPECT_NE(output.rfind("BYE"), std::string::npos);
    EXPECT_GT(output.rfind("BYE"), output.rfind("\033[?1049l"));  // after the screen went back
}

TEST(TerminalFrontEndTest, SignalsFromOutsideLeaveTheTerminalRestored) {
    for (int signal_number : {SIGTERM, SIGHUP, SIGINT}) {
        SCOPED_TRACE(signal_number);
        PtyTerminal terminal(Probe({}, 80, "xterm-256color"));
        ASSERT_TRUE(terminal.WaitForText("READY"));
        EXPECT_TRUE(terminal.AlternateScreen());
        terminal.SendKey(static_cast<VTermKey>(VTERM_KEY_FUNCTION(1)));
        ASSERT_TRUE(terminal.WaitForText("KEY 3B00"));  // the program is waiting for a key now
        terminal.Signal(signal_number);
        EXPECT_EQ(terminal.WaitForExit(), 128 + signal_number);
        EXPECT_FALSE(terminal.AlternateScreen());
        EXPECT_TRUE(terminal.CursorVisible());
    }
}

TEST(TerminalFrontEndTest, ANarrowTerminalGivesTheProgramThatManyColumns) {
    PtyTerminal terminal(Probe({}, 60));
    EXPECT_TRUE(terminal.WaitForText("COLS 60")) << terminal.ScreenText();
}

TEST(TerminalFrontEndTest, AGraphicsModeAppearsAsAMosaicAndTheTextComesBack) {
    PtyTerminal terminal(Probe({"VIZMOR_GRAPHICS=symbols"}));
    ASSERT_TRUE(terminal.WaitForText("READY"));
    terminal.SendText("g");
    // The quadrants: red top left, yellow bottom right.
    ASSERT_TRUE(terminal.WaitFor([&] {
        const TerminalCell top_left = terminal.Cell(1, 1);
        return SameColour(top_left.background, 0xAA0000) || SameColour(top_left.foreground, 0xAA0000);
    })) << terminal.ScreenText();
    bool yellow = false;
    for (int row = 0; row < 24 && !yellow; ++row) {
        for (int column = 0; column < 80 && !yellow; ++column) {
            const TerminalCell cell = terminal.Cell(row, column);
            yellow = SameColour(cell.background, 0xFFFF55) || SameColour(cell.foreground, 0xFFFF55);
        }
    }
    EXPECT_TRUE(yellow);
    terminal.SendText("t");
    EXPECT_TRUE(terminal.WaitForText("READY"));
    EXPECT_TRUE(terminal.WaitFor([&] { return SameColour(terminal.Cell(1, 1).background, 0x000000); }));
}

// The sixel image of a known frame, decoded by an independent reader, shows the frame.
TEST(TerminalFrontEndTest, SixelOutputDecodesToTheFrame) {
    PtyTerminal terminal(Probe({"VIZMOR_GRAPHICS=sixel"}));
    ASSERT_TRUE(terminal.WaitForText("READY"));
    terminal.SendText("g");
    std::size_t start = std::string::npos, end = std::string::npos;
    ASSERT_TRUE(terminal.WaitFor([&] {
        start = terminal.Output().find("\033P");
        end = start == std::string::npos ? start : terminal.Output().find("\033\\", start);
        return end != std::string::npos;
    }));
    test_support::ScratchFolder folder;
    folder.Write("frame.six", terminal.Output().substr(start, end + 2 - start));
    const std::string six = (folder.path() / "frame.six").string();
    const std::string png = (folder.path() / "frame.png").string();
    const std::string ppm = (folder.path() / "frame.ppm").string();
    ASSERT_EQ(std::system(("sixel2png -i " + six + " -o " + png).c_str()), 0);
    ASSERT_EQ(std::system(("/usr/bin/convert " + png + " -depth 8 ppm:" + ppm).c_str()), 0);
    const std::string bytes = folder.Read("frame.ppm");
    ASSERT_TRUE(bytes.starts_with("P6\n320 200\n255\n")) << bytes.substr(0, 20);
    const std::string pixels = bytes.substr(15);
    // Sixel colours are per cent: each channel comes back within 1 % of the frame's.
    const auto near = [&](int x, int y, uint32_t expected) {
        const std::size_t at = (static_cast<std::size_t>(y) * 320 + x) * 3;
        for (int channel = 0; channel < 3; ++channel) {
            const int actual = static_cast<uint8_t>(pixels[at + channel]);
            if (std::abs(actual - static_cast<int>(expected >> (16 - 8 * channel) & 255)) > 3) return false;
        }
        return true;
    };
    int wrong = 0;
    for (int y = 0; y < 200; ++y) {
        for (int x = 0; x < 320; ++x) {
            wrong += !near(x, y, y < 100 ? (x < 160 ? 0xAA0000 : 0x0000AA) : (x < 160 ? 0x00AA00 : 0xFFFF55));
        }
    }
    EXPECT_EQ(wrong, 0);
}

}  // namespace
