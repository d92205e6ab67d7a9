// VIZMOR in a real terminal: a pseudo-terminal read back through an in-memory terminal.

#include <gtest/gtest.h>

#include <signal.h>

#include <string>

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

}  // namespace
