// VIZMOR in a real terminal: a pseudo-terminal read back through an in-memory terminal.

#include <gtest/gtest.h>

#include <signal.h>

#include <algorithm>
#include <fstream>
#include <functional>
#include <iterator>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "machine/vga/adapter.h"
#include "tests/support/pty_terminal.h"
#include "tests/support/test_machine.h"

namespace {

using test_support::PtyOptions;
using test_support::PtyTerminal;

// A 256-colour PCX file of 64 x 48 pixels in four colour bands.
std::string BandedPcx() {
    std::string bytes(128, '\0');
    bytes[0] = 10;
    bytes[1] = 5;
    bytes[2] = 1;
    bytes[3] = 8;
    bytes[8] = 63;   // Xmax
    bytes[10] = 47;  // Ymax
    bytes[65] = 1;   // planes
    bytes[66] = 64;  // bytes per line
    for (int y = 0; y < 48; ++y) {
        for (int x = 0; x < 64; ++x) bytes += static_cast<char>(1 + x / 16);
    }
    bytes += '\x0C';
    std::string palette(768, '\0');
    const char colours[5][3] = {{0, 0, 0}, {'\xFF', 0, 0}, {0, '\xFF', 0}, {0, 0, '\xFF'}, {'\xFF', '\xFF', 0}};
    for (int i = 0; i < 5; ++i) palette.replace(3 * i, 3, colours[i], 3);
    return bytes + palette;
}

class BrowserTerminalTest : public ::testing::Test {
protected:
    void SetUp() override {
        folder_.Write("BANDS.PCX", BandedPcx());
        folder_.Write("NOTES.ANS", "hello");
    }
    PtyOptions Options(std::vector<std::string> environment) {
        PtyOptions options;
        options.argv = {VIZMOR_PATH};
        environment.push_back("VIZMOR_DISPLAY=terminal");
        environment.push_back("VIZMOR_SOUND=off");
        options.environment = environment;
        options.working_directory = folder_.path();
        return options;
    }
    test_support::ScratchFolder folder_;
};

TEST_F(BrowserTerminalTest, ListsMovesTagsAndQuitsWithAltQ) {
    PtyTerminal terminal(Options({}));
    ASSERT_TRUE(terminal.WaitForText("BANDS   .PCX    4 Kb    64x  48x256")) << terminal.ScreenText();
    ASSERT_TRUE(terminal.WaitForText("NOTES   .ANS    1 Kb   ANSI-FILE")) << terminal.ScreenText();
    terminal.SendKey(VTERM_KEY_DOWN);
    terminal.SendText(" ");
    ASSERT_TRUE(terminal.WaitFor([&] {
        // The tagged file turns red; the cursor moves on to the next entry.
        const auto cell = terminal.Cell(2, 3);
        return cell.text == "B" && cell.foreground[0] > 150 && cell.foreground[1] < 100;
    })) << terminal.ScreenText();
    terminal.SendText("q", VTERM_MOD_ALT);
    EXPECT_EQ(terminal.WaitForExit(), 0);
    EXPECT_FALSE(terminal.AlternateScreen());
}

TEST_F(BrowserTerminalTest, EnterShowsThePictureAsSixelsAndEscBringsTheListBack) {
    PtyTerminal terminal(Options({"VIZMOR_GRAPHICS=sixel"}));
    ASSERT_TRUE(terminal.WaitForText("BANDS   .PCX")) << terminal.ScreenText();
    terminal.SendKey(VTERM_KEY_DOWN);
    terminal.SendKey(VTERM_KEY_ENTER);
    ASSERT_TRUE(terminal.WaitFor([&] { return terminal.Output().find("\033P") != std::string::npos; }))
        << "no sixel image was sent";
    const std::size_t image_start = terminal.Output().rfind("\033P");
    terminal.SendKey(VTERM_KEY_ESCAPE);
    // The text screen is drawn again after the picture.
    ASSERT_TRUE(terminal.WaitFor([&] {
        return terminal.Output().size() > image_start + 100 &&
               terminal.ScreenText().find("BANDS   .PCX") != std::string::npos &&
               terminal.ScreenText().find("VIDEO MODE:") != std::string::npos;
    })) << terminal.ScreenText();
    terminal.SendText("q", VTERM_MOD_ALT);
    EXPECT_EQ(terminal.WaitForExit(), 0);
}

TEST_F(BrowserTerminalTest, NarrowTerminalIsRefusedAndSigtermGivesTheTerminalBack) {
    PtyOptions narrow = Options({});
    narrow.columns = 79;
    PtyTerminal refused(narrow);
    EXPECT_EQ(refused.WaitForExit(), 1);
    EXPECT_NE(refused.Output().find("You must have at least 80 columns to run VIZMOR"), std::string::npos)
        << refused.Output();

    PtyTerminal killed(Options({}));
    ASSERT_TRUE(killed.WaitForText("BANDS   .PCX")) << killed.ScreenText();
    killed.Signal(SIGTERM);
    EXPECT_TRUE(killed.WaitForExit().has_value());
    EXPECT_FALSE(killed.AlternateScreen());
    EXPECT_TRUE(killed.CursorVisible());
}

// Alt+Q quits however the terminal sends it: Escape then "q" (xterm's metaSendsEscape, which
// VIZMOR switches on), or "q" with the eighth bit set (F1h, xterm's own default where that
// byte is no character).
TEST_F(BrowserTerminalTest, AltQQuitsWithEscapeAndAsAnEightBitByte) {
    struct Case {
        const char* locale;
        const char* bytes;
    };
    for (const Case& c : {Case{"LC_ALL=C.UTF-8", "\033q"}, Case{"LC_ALL=C.UTF-8", "\xF1"}, Case{"LC_ALL=C", "\xF1"}}) {
        SCOPED_TRACE(std::string(c.locale) + (c.bytes[0] == '\033' ? " Escape q" : " F1h"));
        PtyTerminal terminal(Options({c.locale}));
        ASSERT_TRUE(terminal.WaitForText("BANDS   .PCX")) << terminal.ScreenText();
        terminal.SendBytes(c.bytes);
        EXPECT_EQ(terminal.WaitForExit(), 0);
    }
}

int Occurrences(const std::string& text, const std::string& part) {
    int count = 0;
    for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++count;
    return count;
}

// Answers the quit question with `key` until `answered` holds. The question discards the keys
// typed before it waits, so a key sent the moment it appears may go; a person would press again.
bool AnswerQuitQuestion(PtyTerminal& terminal, const std::string& key, const std::function<bool()>& answered) {
    for (int attempt = 0; attempt < 10; ++attempt) {
        terminal.SendText(key);
        if (terminal.WaitFor(answered, std::chrono::milliseconds(500))) return true;
    }
    return false;
}

// In the browser Esc asks whether to quit. Two Escapes at once are two Esc keys: the question
// comes once (it discards the second). An Esc alone is Esc once the escape delay is over.
TEST_F(BrowserTerminalTest, EscEscAsksToQuitOnce) {
    PtyTerminal terminal(Options({}));
    ASSERT_TRUE(terminal.WaitForText("BANDS   .PCX")) << terminal.ScreenText();
    terminal.SendBytes("\033\033");
    ASSERT_TRUE(terminal.WaitForText("Ok to quit VIZMOR (y/n)")) << terminal.ScreenText();
    ASSERT_TRUE(AnswerQuitQuestion(terminal, "n", [&] {
        return terminal.ScreenText().find("Ok to quit") == std::string::npos &&
               terminal.ScreenText().find("BANDS   .PCX") != std::string::npos;
    })) << terminal.ScreenText();
    EXPECT_EQ(Occurrences(terminal.Output(), "Ok to quit"), 1);
    terminal.SendBytes("\033");
    ASSERT_TRUE(terminal.WaitForText("Ok to quit VIZMOR (y/n)")) << terminal.ScreenText();
    EXPECT_TRUE(AnswerQuitQuestion(terminal, "y", [&] { return terminal.WaitForExit(std::chrono::milliseconds(0)) == 0; }));
}

// A terminal without colours shows the attributes as reverse video, bold and underline: the
// cursor bar in reverse, a tagged file (red) underlined, the blue screen plain.
TEST_F(BrowserTerminalTest, ATerminalWithoutColoursShowsTheCursorBarInReverseAndTagsUnderlined) {
    PtyOptions options = Options({});
    options.term = "vt100";
    PtyTerminal terminal(options);
    ASSERT_TRUE(terminal.WaitForText("BANDS   .PCX")) << terminal.ScreenText();
    ASSERT_TRUE(terminal.WaitFor([&] { return terminal.Cell(1, 3).reverse; })) << "no cursor bar on \"..\"";
    EXPECT_FALSE(terminal.Cell(2, 3).reverse);
    EXPECT_FALSE(terminal.Cell(2, 3).underline);
    terminal.SendKey(VTERM_KEY_DOWN);
    terminal.SendText(" ");
    ASSERT_TRUE(terminal.WaitFor([&] { return terminal.Cell(3, 3).reverse; })) << "the bar did not move on";
    const test_support::TerminalCell tagged = terminal.Cell(2, 3);
    EXPECT_EQ(tagged.text, "B");
    EXPECT_TRUE(tagged.underline);
    EXPECT_FALSE(tagged.reverse);
    EXPECT_FALSE(terminal.Cell(1, 3).reverse);
    terminal.SendBytes("\033q");
    EXPECT_EQ(terminal.WaitForExit(), 0);
}

// The browser needs 25 rows: a shorter terminal is refused with one line, untouched.
TEST_F(BrowserTerminalTest, AShortTerminalIsRefusedWithOneLine) {
    PtyOptions options = Options({});
    options.rows = 24;
    PtyTerminal terminal(options);
    EXPECT_EQ(terminal.WaitForExit(), 1);
    EXPECT_EQ(terminal.Output(), "vizmor: the terminal has 24 rows; at least 25 are needed\r\n");
}

// ANSI art in 50 lines fills a terminal of 50 rows. Made smaller, the terminal shows the
// notice of the size the screen needs, and Esc still ends the display, which brings the
// list back in 25 rows.
TEST_F(BrowserTerminalTest, FiftyLinesOfAnsiArtFillATallTerminalAndEscEndsThemInASmallOne) {
    // The last row, then the top-left cell written again and again: about three minutes at
    // the largest delay.
    std::string art = "\x1b[50;1Hlast row";
    for (int i = 0; i < 3000; ++i) art += "\x1b[1;1Hx";
    folder_.Write("TALL.ANS", art);
    PtyOptions options = Options({});
    options.rows = 50;
    PtyTerminal terminal(options);
    // The browser forgets keys typed while it scans or runs a command: keys go once it shows
    // its cursor bar (on "..") and nothing else.
    const auto browser_waits = [&] {
        const test_support::TerminalCell bar = terminal.Cell(1, 5);
        const test_support::TerminalCell list = terminal.Cell(2, 5);
        const std::string screen = terminal.ScreenText();
        return screen.find("TALL    .ANS") != std::string::npos && screen.find("Scanning") == std::string::npos &&
               screen.find("ANSI settings") == std::string::npos &&
               !std::equal(bar.background, bar.background + 3, list.background);
    };
    ASSERT_TRUE(terminal.WaitFor(browser_waits)) << terminal.ScreenText();
    // ANSI settings: the delay 1000, then 50 lines (the second item twice), then Return.
    terminal.SendText("a", VTERM_MOD_ALT);
    ASSERT_TRUE(terminal.WaitForText("ANSI settings")) << terminal.ScreenText();
    terminal.SendKey(VTERM_KEY_ENTER);
    terminal.SendText("1000");
    for (VTermKey key : {VTERM_KEY_ENTER, VTERM_KEY_DOWN, VTERM_KEY_ENTER, VTERM_KEY_ENTER, VTERM_KEY_DOWN,
                         VTERM_KEY_ENTER}) {
        terminal.SendKey(key);
    }
    ASSERT_TRUE(terminal.WaitFor(browser_waits)) << terminal.ScreenText();
    // "..", BANDS, NOTES, TALL.
    for (int i = 0; i < 3; ++i) terminal.SendKey(VTERM_KEY_DOWN);
    terminal.SendKey(VTERM_KEY_ENTER);
    ASSERT_TRUE(terminal.WaitFor([&] { return terminal.Row(49).starts_with("last row"); })) << terminal.ScreenText();
    EXPECT_TRUE(terminal.WaitFor([&] { return terminal.Row(0).starts_with("x"); }));
    terminal.Resize(30, 80);
    ASSERT_TRUE(terminal.WaitForText("Make the terminal at least 80 x 50 to go on")) << terminal.ScreenText();
    terminal.SendKey(VTERM_KEY_ESCAPE);
    // The list in 25 rows, the cursor bar on TALL; then the same file again asks for the
    // room again.
    const auto bar_on_tall = [&] {
        const test_support::TerminalCell bar = terminal.Cell(4, 5);
        const test_support::TerminalCell list = terminal.Cell(2, 5);
        return terminal.ScreenText().find("Make the terminal") == std::string::npos &&
               !std::equal(bar.background, bar.background + 3, list.background);
    };
    ASSERT_TRUE(terminal.WaitFor(bar_on_tall)) << terminal.ScreenText();
    terminal.SendKey(VTERM_KEY_ENTER);
    ASSERT_TRUE(terminal.WaitForText("Make the terminal at least 80 x 50 to go on")) << terminal.ScreenText();
    terminal.SendKey(VTERM_KEY_ESCAPE);
    ASSERT_TRUE(terminal.WaitFor(bar_on_tall)) << terminal.ScreenText();
    terminal.SendText("q", VTERM_MOD_ALT);
    EXPECT_EQ(terminal.WaitForExit(), 0);
}

// The machine settings the README's table lists.
std::set<std::string> ReadmeSettings() {
    std::ifstream readme(VIZMOR_SOURCE_DIR "/README.md");
    std::set<std::string> names;
    const auto in_name = [](char c) { return (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_'; };
    for (std::string line; std::getline(readme, line);) {
        if (!line.starts_with("| VIZMOR_")) continue;
        const std::string first_column = line.substr(0, line.find('|', 1));
        for (std::size_t at = first_column.find("VIZMOR_"); at != std::string::npos;
             at = first_column.find("VIZMOR_", at + 1)) {
            std::size_t end = at;
            while (end < first_column.size() && in_name(first_column[end])) ++end;
            names.insert(first_column.substr(at, end - at));
        }
    }
    return names;
}

// --help and --version print plain text and leave the terminal alone, in a terminal and
// into a file; the usage lists every machine setting.
TEST_F(BrowserTerminalTest, HelpAndVersionArePlainTextAndTheHelpListsEverySetting) {
    PtyOptions version = Options({});
    version.argv.push_back("--version");
    PtyTerminal version_run(version);
    EXPECT_EQ(version_run.WaitForExit(), 0);
    EXPECT_EQ(version_run.Output(), "VIZMOR 1.30\r\n");

    PtyOptions help = Options({});
    help.argv.push_back("--help");
    PtyTerminal help_run(help);
    EXPECT_EQ(help_run.WaitForExit(), 0);
    const std::string shown = help_run.Output();
    EXPECT_TRUE(shown.starts_with(" USAGE: VIZMOR")) << shown;
    EXPECT_EQ(shown.find('\033'), std::string::npos) << shown;
    const std::set<std::string> settings = ReadmeSettings();
    ASSERT_TRUE(settings.count("VIZMOR_DISPLAY")) << "the README's settings table was not found";
    for (const std::string& setting : settings) EXPECT_NE(shown.find(setting), std::string::npos) << setting;
    // Every adapter the machine can be, named in the usage and in the README.
    std::ifstream readme_file(VIZMOR_SOURCE_DIR "/README.md");
    const std::string readme((std::istreambuf_iterator<char>(readme_file)), std::istreambuf_iterator<char>());
    const auto names_word = [](const std::string& text, const std::string& word) {
        for (std::size_t at = text.find(word); at != std::string::npos; at = text.find(word, at + 1)) {
            const std::size_t end = at + word.size();
            if (at > 0 && text[at - 1] == ' ' && end < text.size() && std::string(", (\r").find(text[end]) != std::string::npos) {
                return true;
            }
        }
        return false;
    };
    std::istringstream adapters(machine::vga::KnownPersonalities());
    for (std::string adapter; std::getline(adapters >> std::ws, adapter, ',');) {
        EXPECT_TRUE(names_word(shown, adapter)) << adapter;
        EXPECT_NE(readme.find("`" + adapter + "`"), std::string::npos) << adapter;
    }

    PtyOptions to_file = Options({});
    to_file.argv = {"/bin/sh", "-c", "exec \"$0\" --help > help.txt", VIZMOR_PATH};
    PtyTerminal file_run(to_file);
    EXPECT_EQ(file_run.WaitForExit(), 0);
    EXPECT_EQ(file_run.Output(), "");
    const std::string written = folder_.Read("help.txt");
    EXPECT_TRUE(written.starts_with(" USAGE: VIZMOR")) << written;
    EXPECT_EQ(written.find('\033'), std::string::npos);
}

}  // namespace
