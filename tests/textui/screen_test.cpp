// Pop-up windows on the text screen, compared cell by cell with literal screens.

#include <gtest/gtest.h>

#include "tests/textui/text_screen_fixture.h"
#include "textui/screen.h"

namespace {

using Rows = std::vector<std::string>;

// A cyan backdrop over the whole screen, so that shadows (attribute 07) stand out.
TextWindow Backdrop() { return TextWindow{0, 1, 1, 80, 25, 3, 0, 0, 0, ""}; }

class ScreenTest : public TextScreenTest {};

// Interior columns 5 to 12 and rows 3 to 4 give width 8 and height 2. The frame lies one cell
// outside the interior, and the shadow sits one cell right of and one below the frame.
TEST_F(ScreenTest, FramedWindowWithShadowAndTitle) {
    OpenWindow(Backdrop());
    OpenWindow(TextWindow{kFrameSingle | kFrameShadow, 5, 3, 12, 4, 1, 14, 15, 10, " Hi "});

    EXPECT_EQ(Text(3, 1, 15, 7), (Rows{
        "             ",
        " ┌── Hi ──┐  ",
        " │        │  ",
        " │        │  ",
        " └────────┘  ",
        "             ",
        "             ",
    }));
    // An attribute is background times 16 plus a colour: 1Fh for the frame (1, 15), 1Eh for the
    // interior (1, 14) and 1Ah for the title (1, 10). Shadow cells are 07h over the cyan 30h.
    EXPECT_EQ(Attributes(3, 1, 15, 7), (Rows{
        "30303030303030303030303030",
        "301F1F1F1A1A1A1A1F1F1F3030",
        "301F1E1E1E1E1E1E1E1E1F0730",
        "301F1E1E1E1E1E1E1E1E1F0730",
        "301F1F1F1F1F1F1F1F1F1F0730",
        "30300707070707070707070730",
        "30303030303030303030303030",
    }));
    EXPECT_EQ(WindowWidth(), 8);
    EXPECT_EQ(WindowHeight(), 2);
    EXPECT_EQ(GetAttribute(), 0x1E);
    EXPECT_EQ(HardwareCursorColumn(), 4);  // interior cell 1,1 (0-based screen position)
    EXPECT_EQ(HardwareCursorRow(), 2);

    // Closing puts back the backdrop's text and attributes, shadow cells included.
    CloseWindow();
    EXPECT_EQ(Text(3, 1, 15, 7), Rows(7, std::string(13, ' ')));
    std::string cyan;
    for (int i = 0; i < 13; ++i) cyan += "30";
    EXPECT_EQ(Attributes(3, 1, 15, 7), Rows(7, cyan));
}

// The title bar takes three rows above the interior: the top frame on row 1, the title on row 2
// and the separator on row 3, leaving the interior on row 4 only. "T" lands at column (5 + 12 - 1
// + 1) div 2 = 8.
TEST_F(ScreenTest, TitleBarWindowHasSeparatorAndTitleAboveIt) {
    OpenWindow(Backdrop());
    OpenWindow(TextWindow{kFrameSingle | kFrameShadow | kFrameTitleBar, 5, 4, 12, 4, 2, 14, 15, 10, "T"});
    EXPECT_EQ(Text(4, 1, 15, 7), (Rows{
        "┌────────┐  ",
        "│   T    │  ",
        "├────────┤  ",
        "│        │  ",
        "└────────┘  ",
        "            ",
        "            ",
    }));
    // The title bar's blank cells take the interior's 2Eh, and only the title itself takes 2Ah.
    EXPECT_EQ(Attributes(4, 1, 15, 7), (Rows{
        "2F2F2F2F2F2F2F2F2F2F3030",
        "2F2E2E2E2A2E2E2E2E2F0730",
        "2F2F2F2F2F2F2F2F2F2F0730",
        "2F2E2E2E2E2E2E2E2E2F0730",
        "2F2F2F2F2F2F2F2F2F2F0730",
        "300707070707070707070730",
        "303030303030303030303030",
    }));
    EXPECT_EQ(HardwareCursorRow(), 3);  // the interior stays at row 4
}

TEST_F(ScreenTest, TitlesAreCentredAndALongTitleRunsOverTheFrameUpToTheSavedArea) {
    OpenWindow(Backdrop());
    OpenWindow(TextWindow{kFrameSingle | kFrameShadow, 10, 5, 13, 5, 1, 14, 15, 10, "ABCDEFGHIJKL"});
    // Column (10 + 13 - 12 + 1) div 2 = 6; the frame and shadow span columns 9 to 15.
    EXPECT_EQ(Text(6, 4, 16, 6), (Rows{"   DEFGHIJ ", "   │    │  ", "   └────┘  "}));
    CloseWindow();
    OpenWindow(TextWindow{kFrameSingle, 10, 5, 15, 5, 1, 14, 15, 10, "AB"});
    EXPECT_EQ(Text(9, 4, 16, 4), Rows{"┌──AB──┐"});  // (10 + 15 - 2 + 1) div 2 = 12
    CloseWindow();
    // An empty title leaves an unbroken top edge.
    OpenWindow(TextWindow{kFrameSingle, 10, 5, 15, 5, 1, 14, 15, 10, ""});
    EXPECT_EQ(Text(9, 4, 16, 4), Rows{"┌──────┐"});
}

// Each level records the screen and window state just before a window opens, and closing that
// window must give all of it back.
TEST_F(ScreenTest, NestedWindowsRestoreScreenRectangleCursorAndAttribute) {
    FillPattern();
    OpenWindow(TextWindow{0, 1, 1, 80, 25, 0, 7, 7, 7, ""});
    WriteAt(3, 4, "backdrop text");
    SetTextColor(12);
    SetCursorPos(9, 9);

    struct Level {
        std::vector<uint8_t> cells;
        uint8_t width, height, column, row, attribute, hardware_column, hardware_row;
    };
    auto capture = [&] {
        return Level{AllCells(), WindowWidth(), WindowHeight(), CursorColumn(), CursorRow(),
                     GetAttribute(), HardwareCursorColumn(), HardwareCursorRow()};
    };
    auto expect_same = [&](const Level& before) {
        const Level now = capture();
        EXPECT_TRUE(now.cells == before.cells);
        EXPECT_EQ(now.width, before.width);
        EXPECT_EQ(now.height, before.height);
        EXPECT_EQ(now.column, before.column);
        EXPECT_EQ(now.row, before.row);
        EXPECT_EQ(now.attribute, before.attribute);
        EXPECT_EQ(now.hardware_column, before.hardware_column);
        EXPECT_EQ(now.hardware_row, before.hardware_row);
    };

    // The last window is two cells wide, with a title far longer than itself.
    const TextWindow windows[] = {
        {kFrameSingle | kFrameShadow, 10, 5, 60, 15, 1, 14, 15, 10, " one "},
        {kFrameDouble, 20, 8, 40, 12, 4, 15, 14, 11, " two "},
        {kFrameSingle | kFrameShadow | kFrameTitleBar, 30, 10, 70, 20, 2, 14, 15, 10, "three"},
        {0, 50, 2, 78, 3, 5, 11, 14, 10, ""},
        {kFrameSingle | kFrameShadow, 5, 12, 6, 12, 7, 0, 0, 0, "a title far longer than the window"},
    };
    std::vector<Level> levels;
    for (const TextWindow& window : windows) {
        levels.push_back(capture());
        OpenWindow(window);
        WriteAt(2, 1, "some text that wraps around inside");
        // A new background changes the attribute, so the restoring of the attribute is checked at
        // every level.
        SetBackground(6);
    }
    // Five windows plus the full-screen one opened above.
    EXPECT_EQ(OpenWindowCount(), 6);
    while (!levels.empty()) {
        CloseWindow();
        expect_same(levels.back());
        levels.pop_back();
    }
    // Closes the full-screen window.
    CloseWindow();
    EXPECT_EQ(OpenWindowCount(), 0);
    CloseWindow();  // with nothing open: nothing happens
    EXPECT_EQ(OpenWindowCount(), 0);
}

// Width 78 and height 23 show that each refused window becomes one over the whole screen, with its
// frame on columns 1 and 80 and rows 1 and 25, in the requested colours (1Fh).
TEST_F(ScreenTest, RefusedRectanglesOpenTheFullScreenDoubleFrame) {
    // The title bar needs three rows above the top, and a top of 2 leaves only one.
    const TextWindow refused[] = {
        {kFrameSingle, 10, 5, 10, 8, 1, 14, 15, 10, "x"},           // Right = Left
        {kFrameSingle, 10, 5, 9, 8, 1, 14, 15, 10, "x"},            // Right < Left
        {kFrameSingle, 10, 0, 20, 8, 1, 14, 15, 10, "x"},           // Top 0
        {kFrameSingle, 10, 5, 81, 8, 1, 14, 15, 10, "x"},           // Right beyond the screen
        {kFrameSingle, 10, 26, 20, 26, 1, 14, 15, 10, "x"},         // Top below the screen
        {kFrameSingle, 10, 5, 20, 4, 1, 14, 15, 10, "x"},           // Bottom < Top
        {kFrameSingle | kFrameTitleBar, 10, 2, 20, 4, 1, 14, 15, 10, "x"},  // no room for the title bar
    };
    for (const TextWindow& window : refused) {
        OpenWindow(window);
        EXPECT_EQ(WindowWidth(), 78);
        EXPECT_EQ(WindowHeight(), 23);
        EXPECT_EQ(Text(1, 1, 2, 1), Rows{"╔═"});
        EXPECT_EQ(Text(79, 25, 80, 25), Rows{"═╝"});
        EXPECT_EQ(Text(40, 1, 42, 1), Rows{"x══"});  // the title stays: column (2 + 79 - 1 + 1) / 2 = 40
        EXPECT_EQ(Attributes(1, 1, 1, 1), Rows{"1F"});
        CloseWindow();
    }
}

// The window is 5 wide and 2 high, on columns 11 to 15 and rows 6 to 7. "fgh" leaves the cursor at
// column 4 of row 2.
TEST_F(ScreenTest, WriteAtWrapsAtTheWidthAndScrollsAtTheLastRow) {
    OpenWindow(TextWindow{0, 11, 6, 15, 7, 0, 7, 7, 7, ""});
    WriteAt(1, 1, "abcdefgh");
    EXPECT_EQ(Text(11, 6, 15, 7), (Rows{"abcde", "fgh  "}));
    EXPECT_EQ(CursorColumn(), 4);
    EXPECT_EQ(CursorRow(), 2);

    // Exactly the width from column 1 of the last row scrolls at once.
    WriteAt(1, 2, "12345");
    // "abcde" is pushed out when "12345" on row 2 scrolls up.
    EXPECT_EQ(Text(11, 6, 15, 7), (Rows{"12345", "     "}));
    EXPECT_EQ(CursorColumn(), 1);
    EXPECT_EQ(CursorRow(), 2);
    // In 0-based terms this is screen column 11, row 7, the start of the last row.
    EXPECT_EQ(HardwareCursorColumn(), 10);
    EXPECT_EQ(HardwareCursorRow(), 6);

    // 13 goes back to column 1, 10 one row down in the same column (scrolling at the bottom).
    WriteAt(1, 1, "xy\r\nz\nw");
    // "xy" scrolls out with the old top row. "w" lands in column 2 because the LF keeps the column
    // that "z" left.
    EXPECT_EQ(Text(11, 6, 15, 7), (Rows{"z    ", " w   "}));
}

// With a single row, writing past the width clears the row instead of scrolling: "abcd" fills it,
// then "ef" starts again at column 1.
TEST_F(ScreenTest, OneRowWindowIsClearedInsteadOfScrolled) {
    OpenWindow(TextWindow{kFrameSingle, 11, 6, 14, 6, 0, 7, 7, 7, ""});
    WriteAt(1, 1, "abcdef");
    EXPECT_EQ(Text(10, 5, 15, 7), (Rows{"┌────┐", "│ef  │", "└────┘"}));
}

// In monochrome the shadow stays 07h and the cyan backdrop 30h also maps to 07h. Highlighted text
// adds the bright bit, turning 87h into 8Fh.
TEST_F(ScreenTest, MonochromeMapsEveryAttributeButTheShadow) {
    SetMonochrome(true);
    OpenWindow(Backdrop());
    OpenWindow(TextWindow{kFrameSingle | kFrameShadow, 5, 3, 8, 3, 12, 14, 15, 10, "T"});
    // Background 12 sets the blink bit: 87h for interior, frame and title alike.
    EXPECT_EQ(Attributes(4, 2, 10, 5), (Rows{
        "87878787878707",
        "87878787878707",
        "87878787878707",
        "07070707070707",
    }));
    HighlightOn();
    WriteAt(1, 1, "h");
    HighlightOff();
    WriteAt(2, 1, "n");
    EXPECT_EQ(Attributes(5, 3, 6, 3), Rows{"8F87"});
    EXPECT_EQ(Attributes(1, 1, 1, 1), Rows{"07"});  // the backdrop: 30h mapped
}

TEST_F(ScreenTest, ClearOperationsAndColourSetters) {
    OpenWindow(TextWindow{0, 11, 6, 15, 7, 1, 14, 7, 7, ""});
    WriteAt(1, 1, "abcdefgh");
    SetCursorPos(3, 1);
    SetBackground(4);
    // Blanks from column 3 in the current attribute, 4Eh after SetBackground(4) with text colour
    // 14, and leaves row 2 alone.
    ClearToLineEnd();
    EXPECT_EQ(Text(11, 6, 15, 7), (Rows{"ab   ", "fgh  "}));
    EXPECT_EQ(Attributes(11, 6, 15, 6), Rows{"1E1E4E4E4E"});
    SetTextColor(2);
    // Background 4, text colour 2.
    EXPECT_EQ(GetAttribute(), 0x42);
    ClearWindow();
    EXPECT_EQ(Attributes(11, 6, 15, 7), (Rows{"4242424242", "4242424242"}));
    EXPECT_EQ(CursorColumn(), 1);
    // ClearWindow homes the cursor, and window column 1 is 0-based screen column 10.
    EXPECT_EQ(HardwareCursorColumn(), 10);

    SetCursorPos(2, 2);
    // SetCursorPos(2, 2) placed the hardware cursor at 0-based column 11. The clear also reaches
    // cells outside the window, such as columns 79 to 80 of row 25.
    ClearScreen();
    EXPECT_EQ(Attributes(79, 25, 80, 25), Rows{"4242"});
    EXPECT_EQ(CursorColumn(), 1);
    EXPECT_EQ(HardwareCursorColumn(), 11);  // ClearScreen leaves the hardware cursor
}

}  // namespace
