// The terminal front end end to end: a small program on a real pseudo-terminal, read back
// through an in-memory terminal. Text, colours, cursor, keys, graphics, and the terminal
// given back however the run ends.

#include <gtest/gtest.h>

#include <signal.h>

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "tests/machine/probe_picture.h"
#include "tests/support/pty_terminal.h"
#include "tests/support/rgb_picture.h"
#include "tests/support/test_machine.h"

namespace {

using test_support::PtyOptions;
using test_support::RgbPicture;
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

// xterm and its kin send Alt+letter as an 8-bit character unless their metaSendsEscape mode
// (1036) is on: it is switched on at the start, after the terminal answered whether it is
// on already, and off again however the run ends (Esc, SIGTERM, a fatal end). A terminal
// that reports it on keeps it on.
TEST(TerminalFrontEndTest, MetaSendsEscapeIsOnForTheRunAndOffAfterwardsHoweverItEnds) {
    constexpr const char* kOn = "\033[?1036h";
    constexpr const char* kOff = "\033[?1036l";
    struct Case {
        const char* name;
        std::function<void(PtyTerminal&)> end;
        int exit_code;
    };
    const Case cases[] = {
        {"Esc", [](PtyTerminal& t) { t.SendKey(VTERM_KEY_ESCAPE); }, 0},
        {"SIGTERM", [](PtyTerminal& t) { t.Signal(SIGTERM); }, 128 + SIGTERM},
        {"fatal end", [](PtyTerminal& t) { t.SendText("x"); }, 4},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PtyTerminal terminal(Probe());
        ASSERT_TRUE(terminal.WaitForText("READY"));
        const std::size_t on = terminal.Output().find(kOn);
        ASSERT_NE(on, std::string::npos) << "not switched on";
        EXPECT_EQ(terminal.Output().find(kOff), std::string::npos) << "switched off while running";
        c.end(terminal);
        EXPECT_EQ(terminal.WaitForExit(), c.exit_code);
        EXPECT_NE(terminal.Output().find(kOff, on), std::string::npos) << "not switched off at the end";
    }
    PtyOptions already_on = Probe();
    already_on.answers = {{"\033[?1036;", "\033[?1036;1$y"}};
    PtyTerminal terminal(already_on);
    ASSERT_TRUE(terminal.WaitForText("READY"));
    terminal.SendKey(VTERM_KEY_ESCAPE);
    EXPECT_EQ(terminal.WaitForExit(), 0);
    EXPECT_EQ(terminal.Output().find(kOn), std::string::npos);
    EXPECT_EQ(terminal.Output().find(kOff), std::string::npos);
}

// Alt+q as a terminal may send it: Escape then "q", or "q" with the eighth bit set (F1h)
// where that byte is no character: in a UTF-8 locale and in the C locale alike. A real
// character in UTF-8 ("\u00F1", C3h B1h) stays that character.
TEST(TerminalFrontEndTest, AltLettersArriveWithEscapeOrAsEightBitBytes) {
    struct Case {
        const char* locale;
        const char* bytes;
        const char* shown;
    };
    const Case cases[] = {
        {"LC_ALL=C.UTF-8", "\033q", "KEY 1000 FLAGS 08"},
        {"LC_ALL=C.UTF-8", "\xF1", "KEY 1000 FLAGS 08"},
        {"LC_ALL=C", "\xF1", "KEY 1000 FLAGS 08"},
        {"LC_ALL=C", "\xD2", "KEY 1300 FLAGS 08"},  // Alt+R, its letter upper-case
        {"LC_ALL=C.UTF-8", "\xC3\xB1", "KEY 00A4 FLAGS 00"},  // n with tilde, code page 437 A4h
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.locale) + " " + c.shown);
        PtyTerminal terminal(Probe({c.locale}));
        ASSERT_TRUE(terminal.WaitForText("READY"));
        terminal.SendBytes(c.bytes);
        EXPECT_TRUE(terminal.WaitFor([&] { return terminal.Row(2).starts_with(c.shown); },
                                     std::chrono::milliseconds(3000)))
            << terminal.Row(2);
        // The next key is read on its own: nothing of the first one is left over.
        terminal.SendKey(VTERM_KEY_UP);
        EXPECT_TRUE(terminal.WaitFor([&] { return terminal.Row(2).starts_with("KEY 4800 FLAGS 00"); },
                                     std::chrono::milliseconds(3000)))
            << terminal.Row(2);
    }
}

// Two Escapes in a row are two Esc keys, not Alt with Escape (which is no key at all).
TEST(TerminalFrontEndTest, EscapeTwiceIsEscTwice) {
    PtyOptions options = Probe();
    options.argv.push_back("/COUNTESC");
    PtyTerminal terminal(options);
    ASSERT_TRUE(terminal.WaitForText("READY"));
    terminal.SendBytes("\033\033");
    EXPECT_TRUE(terminal.WaitForText("ESC 2")) << terminal.Row(2);
}

// A terminal made smaller than the PC's 80 x 25 screen says so instead of showing part of
// it; made large enough again, it shows the screen again.
TEST(TerminalFrontEndTest, ATerminalTooSmallShowsANoticeUntilItIsLargeEnough) {
    PtyTerminal terminal(Probe());
    ASSERT_TRUE(terminal.WaitForText("READY"));
    for (const auto& [rows, columns] : {std::pair{24, 80}, std::pair{25, 79}}) {
        SCOPED_TRACE(std::to_string(rows) + " x " + std::to_string(columns));
        terminal.Resize(rows, columns);
        EXPECT_TRUE(terminal.WaitForText("Make the terminal at least 80 x 25 to go on")) << terminal.ScreenText();
        EXPECT_EQ(terminal.ScreenText().find("READY"), std::string::npos);
        terminal.Resize(25, 80);
        EXPECT_TRUE(terminal.WaitFor([&] {
            return terminal.Row(0).starts_with("READY") && terminal.Row(3).starts_with("COLS 80") &&
                   terminal.ScreenText().find("Make the terminal") == std::string::npos;
        })) << terminal.ScreenText();
    }
}

// The colours a cell shows: its background unless a full block covers it, its foreground
// unless it is blank.
std::set<uint32_t> ShownColours(const TerminalCell& cell) {
    const uint8_t(&foreground)[3] = cell.reverse ? cell.background : cell.foreground;
    const uint8_t(&background)[3] = cell.reverse ? cell.foreground : cell.background;
    const auto rgb = [](const uint8_t(&c)[3]) { return uint32_t(c[0]) << 16 | uint32_t(c[1]) << 8 | c[2]; };
    std::set<uint32_t> colours;
    if (cell.text != "\u2588") colours.insert(rgb(background));
    if (cell.text != " ") colours.insert(rgb(foreground));
    return colours;
}

// The colours of the picture's pixels in a rectangle.
std::set<uint32_t> ColoursIn(const RgbPicture& picture, int left, int top, int right, int bottom) {
    std::set<uint32_t> colours;
    for (int y = top; y < bottom; ++y) {
        for (int x = left; x < right; ++x) {
            const uint8_t* p = picture.At(x, y);
            colours.insert(uint32_t(p[0]) << 16 | uint32_t(p[1]) << 8 | p[2]);
        }
    }
    return colours;
}

// Where the terminal answers neither graphics query, or when asked for, the picture is a
// mosaic filling the rows above the last with its aspect kept (cells twice as high as
// wide): 320 x 200 pixels in 77 columns by 24 rows from the top left, each cell in the
// colour of its part of the picture. "t" brings the text back.
TEST(TerminalFrontEndTest, AGraphicsModeAppearsAsAMosaicInThePicturesColoursAndTheTextComesBack) {
    for (const char* graphics : {"VIZMOR_GRAPHICS=symbols", "VIZMOR_GRAPHICS=auto"}) {
        SCOPED_TRACE(graphics);
        PtyTerminal terminal(Probe({graphics}));
        ASSERT_TRUE(terminal.WaitForText("READY"));
        terminal.SendText("g");
        constexpr int kColumns = 77, kRows = 24;
        ASSERT_TRUE(terminal.WaitFor([&] {
            return SameColour(terminal.Cell(kRows - 1, kColumns - 1).background, 0xFFFF55) ||
                   SameColour(terminal.Cell(kRows - 1, kColumns - 1).foreground, 0xFFFF55);
        })) << terminal.ScreenText();
        EXPECT_EQ(terminal.Output().find("\033P"), std::string::npos) << "no sixel";
        const RgbPicture picture = ProbePicture();
        int wrong = 0;
        for (int row = 0; row < 25; ++row) {
            for (int column = 0; column < 80; ++column) {
                const TerminalCell cell = terminal.Cell(row, column);
                bool right = cell.text == " ";
                if (row < kRows && column < kColumns) {
                    const std::set<uint32_t> part =
                        ColoursIn(picture, column * 320 / kColumns, row * 200 / kRows, (column + 1) * 320 / kColumns,
                                  (row + 1) * 200 / kRows);
                    const std::set<uint32_t> shown = ShownColours(cell);
                    // A cell across an edge of the quadrants may blend their colours.
                    right = part.size() == 1 ? shown == part : cell.text != " ";
                }
                if (!right && wrong++ < 5) {
                    ADD_FAILURE() << "row " << row << " column " << column << " shows \"" << cell.text << "\"";
                }
            }
        }
        EXPECT_EQ(wrong, 0);
        terminal.SendText("t");
        EXPECT_TRUE(terminal.WaitForText("READY"));
        EXPECT_TRUE(terminal.WaitFor([&] { return SameColour(terminal.Cell(1, 1).background, 0x000000); }));
    }
}

// The sixel image of the frame, decoded by an independent reader, shows the frame: when
// asked for, and when the terminal's device attributes include sixel graphics.
TEST(TerminalFrontEndTest, SixelOutputDecodesToTheFrame) {
    struct Case {
        const char* graphics;
        const char* device_attributes;
    };
    for (const Case& c : {Case{"VIZMOR_GRAPHICS=sixel", ""}, Case{"VIZMOR_GRAPHICS=auto", "\033[?62;4;22c"}}) {
        SCOPED_TRACE(c.graphics);
        PtyOptions options = Probe({c.graphics});
        options.device_attributes = c.device_attributes;
        PtyTerminal terminal(options);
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
        test_support::RunCommand("sixel2png -i " + (folder.path() / "frame.six").string() + " -o " +
                                 (folder.path() / "frame.png").string());
        const RgbPicture shown = test_support::ReadWithImageMagick(folder.path() / "frame.png");
        const RgbPicture expected = ProbePicture();
        ASSERT_EQ(shown.width, expected.width);
        ASSERT_EQ(shown.height, expected.height);
        // Sixel colours are per cent: each channel comes back within 1 % of the frame's.
        int wrong = 0;
        for (std::size_t i = 0; i < shown.rgb.size(); ++i) wrong += std::abs(shown.rgb[i] - expected.rgb[i]) > 3;
        EXPECT_EQ(wrong, 0);
    }
}

struct KittyCommand {
    std::map<std::string, std::string> keys;
    std::string payload;
};

// The kitty graphics commands ("ESC _ G keys ; payload ESC \") in `output` from `from` on.
std::vector<KittyCommand> KittyCommands(const std::string& output, std::size_t from) {
    std::vector<KittyCommand> commands;
    for (std::size_t start = output.find("\033_G", from); start != std::string::npos;
         start = output.find("\033_G", start + 3)) {
        const std::size_t end = output.find("\033\\", start);
        if (end == std::string::npos) break;
        const std::string body = output.substr(start + 3, end - start - 3);
        const std::size_t semicolon = body.find(';');
        KittyCommand command;
        if (semicolon != std::string::npos) command.payload = body.substr(semicolon + 1);
        std::istringstream keys(body.substr(0, semicolon));
        for (std::string pair; std::getline(keys, pair, ',');) {
            command.keys[pair.substr(0, pair.find('='))] = pair.substr(pair.find('=') + 1);
        }
        commands.push_back(command);
    }
    return commands;
}

// The kitty image, its chunks joined and decoded by an independent base64 reader, is the
// frame pixel for pixel, placed in the cells the frame needs at 8 x 16 pixels a cell.
TEST(TerminalFrontEndTest, KittyOutputDecodesToTheFrame) {
    PtyTerminal terminal(Probe({"VIZMOR_GRAPHICS=kitty"}));
    ASSERT_TRUE(terminal.WaitForText("READY"));
    const std::size_t from = terminal.Output().size();
    terminal.SendText("g");
    std::vector<KittyCommand> image;
    ASSERT_TRUE(terminal.WaitFor([&] {
        image.clear();
        for (const KittyCommand& command : KittyCommands(terminal.Output(), from)) {
            if (command.keys.count("a") && command.keys.at("a") == "T") image.clear();
            image.push_back(command);
        }
        return !image.empty() && image.front().keys.count("a") && image.front().keys.at("a") == "T" &&
               image.back().keys.count("m") && image.back().keys.at("m") == "0";
    }));
    const std::map<std::string, std::string>& keys = image.front().keys;
    EXPECT_EQ(keys.at("f"), "24");  // RGB, uncompressed
    EXPECT_EQ(keys.count("o"), 0u);
    EXPECT_EQ(keys.at("s"), "320");
    EXPECT_EQ(keys.at("v"), "200");
    EXPECT_EQ(keys.at("c"), "40");
    EXPECT_EQ(keys.at("r"), "13");
    std::string payload;
    for (const KittyCommand& command : image) payload += command.payload;
    test_support::ScratchFolder folder;
    folder.Write("frame.b64", payload);
    test_support::RunCommand("base64 -d " + (folder.path() / "frame.b64").string() + " > " +
                             (folder.path() / "frame.rgb").string());
    const std::string pixels = folder.Read("frame.rgb");
    const RgbPicture shown{320, 200, std::vector<uint8_t>(pixels.begin(), pixels.end())};
    ASSERT_EQ(shown.rgb.size(), 320u * 200 * 3);
    test_support::ExpectShownAt(shown, ProbePicture(), 0, 0);
}

}  // namespace
