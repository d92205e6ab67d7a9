// The start-up text mode and its return after graphics, the line-count modes, /MONO and
// mode 7, and the cursor shape, on the machine's video adapter.

#include <gtest/gtest.h>

#include "machine/vga/adapter.h"
#include "platform/interrupts.h"
#include "platform/memory.h"
#include "tests/support/test_machine.h"
#include "textui/cursor_shape.h"
#include "textui/screen.h"
#include "textui/text_mode.h"

namespace {

// AX holds the mode with AH zero, which is the video BIOS set-mode call.
void SetMode(uint8_t mode) {
    platform::Registers registers;
    registers.ax = mode;
    platform::Interrupt(0x10, registers);
}

// The cursor's start and end lines as the video BIOS reports them (CH, CL).
uint16_t BiosCursorShape() {
    platform::Registers registers;
    registers.ax = 0x0300;
    platform::Interrupt(0x10, registers);
    return registers.cx;
}

// Offset 49h of the BIOS data area is the current video mode byte.
uint8_t BiosMode() { return platform::ReadByte({platform::kBiosDataSegment, 0x49}); }

// Each case builds a fresh machine, puts the screen in a starting state, and lets InitScreen
// record it. Graphics mode 12h is then entered so that RestoreTextMode has something to undo.
// Graphics and 40-column starts are recorded as 80-column mode 3 with 25 lines. Only 43 and 50
// lines are kept as they were.
TEST(TextModeTest, RestoreTextModeReturnsToTheRecordedModeAndLines) {
    struct Case {
        const char* name;
        void (*before)();  // what the screen is when the program starts
        uint8_t mode;
        uint8_t rows;
    } cases[] = {
        {"25 lines", [] {}, 3, 25},
        {"43 lines", [] { SetLines43(); }, 3, 43},
        {"50 lines", [] { SetLines50(); }, 3, 50},
        {"a graphics mode records 25-line text", [] { SetMode(0x13); }, 3, 25},
        {"a 40-column mode records mode 3", [] { SetMode(1); }, 3, 25},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        test_support::TestMachine pc;
        c.before();
        InitScreen();
        EXPECT_EQ(StartTextMode(), c.mode);
        EXPECT_EQ(StartTextRows(), c.rows);
        SetMode(0x12);
        RestoreTextMode();
        EXPECT_TRUE(pc->vga->InTextMode());
        EXPECT_EQ(BiosMode(), c.mode);
        EXPECT_EQ(ScreenRows(), c.rows);
        EXPECT_EQ(ScreenColumns(), 80);
        // The 25-line mode uses the 16-line font, and the 43- and 50-line modes use the 8-line
        // font.
        EXPECT_EQ(pc->vga->SnapshotText().character_height, c.rows == 25 ? 16 : 8);
    }
}

// The adapter is chosen per case. On the monochrome adapter the line-count calls leave mode 7 and
// 25 rows untouched.
TEST(TextModeTest, LineCountsOnColourAndMonochromeAdapters) {
    struct Case {
        const char* adapter;
        void (*set_lines)();
        uint8_t mode;
        uint8_t rows;
    } cases[] = {
        {"vga", SetLines25, 3, 25}, {"vga", SetLines43, 3, 43}, {"vga", SetLines50, 3, 50},
        {"ega", SetLines43, 3, 43}, {"ega", SetLines25, 3, 25},
        {"mono", SetLines43, 7, 25},  // no EGA or VGA: nothing changes
    };
    for (const Case& c : cases) {
        test_support::TestMachine pc([&](machine::Settings& s) { s.adapter = c.adapter; });
        InitScreen();
        c.set_lines();
        EXPECT_EQ(BiosMode(), c.mode) << c.adapter;
        EXPECT_EQ(ScreenRows(), c.rows) << c.adapter;
    }
}

// The option matches a whole argument in any position: "/mono" after a file name counts, but
// "/MONOCHROME" does not.
TEST(TextModeTest, MonochromeFromTheOptionOrFromMode7) {
    {
        test_support::TestMachine pc;
        pc->arguments = {"picture.pcx", "/mono"};
        InitScreen();
        EXPECT_TRUE(IsMonochrome());
    }
    {
        test_support::TestMachine pc;
        pc->arguments = {"/MONOCHROME"};
        InitScreen();
        EXPECT_FALSE(IsMonochrome());
    }
    {
        // A monochrome adapter starts in mode 7, which also counts as monochrome. The window's
        // colours 14 on 1 become plain attribute 07h in the monochrome text segment. Its single
        // frame corner lies one cell above and to the left of the first text cell.
        test_support::TestMachine pc([](machine::Settings& s) { s.adapter = "mono"; });
        InitScreen();
        EXPECT_EQ(StartTextMode(), 7);
        OpenWindow(TextWindow{kFrameSingle, 5, 5, 10, 6, 1, 14, 15, 10, ""});
        EXPECT_TRUE(IsMonochrome());
        EXPECT_EQ(platform::ReadByte({platform::kMonoTextSegment, (4 * 80 + 4) * 2 + 1}), 0x07);
        EXPECT_EQ(platform::ReadByte({platform::kMonoTextSegment, (3 * 80 + 3) * 2}), 218);
    }
}

// CH holds the start line and CL the end line. A block cursor is 1..14 and an underline is 13..14.
// Hiding sets bit 5 of the start line (0Dh becomes 2Dh), so the lines come back unchanged when the
// cursor is shown again.
TEST(TextModeTest, CursorShapeKeepsItsLinesWhileHidden) {
    test_support::TestMachine pc;
    InitScreen();
    BlockCursor();
    EXPECT_TRUE(CursorVisible());
    HideCursor();
    EXPECT_FALSE(CursorVisible());
    EXPECT_FALSE(pc->vga->SnapshotText().cursor_visible);
    ShowCursor();
    EXPECT_TRUE(CursorVisible());
    EXPECT_EQ(BiosCursorShape(), 0x010E);
    UnderlineCursor();
    EXPECT_EQ(BiosCursorShape(), 0x0D0E);
    HideCursor();
    EXPECT_EQ(BiosCursorShape(), 0x2D0E);
}

}  // namespace
