// Menus driven by scripted keys, with the highlighted item on the screen.

#include <gtest/gtest.h>

#include <array>

#include "tests/textui/text_screen_fixture.h"
#include "textui/cursor_shape.h"
#include "textui/menu.h"
#include "textui/screen.h"

namespace {

class MenuTest : public TextScreenTest {
protected:
    void OpenMenuWindow(uint8_t background) {
        OpenWindow(TextWindow{kFrameSingle, 11, 6, 40, 9, background, 14, 15, 10, ""});
    }
};

// Two items on row 1, one alone on row 2, two more on row 3.
const std::array<MenuItem, 5> kItems = {{
    {"One", 2, 1}, {"Two", 10, 1}, {"Three", 2, 2}, {"Four", 2, 3}, {"Five", 10, 3},
}};

TEST_F(MenuTest, ScriptedChoices) {
    struct Case {
        const char* keys;
        uint8_t initial;
        bool escape_allowed;
        uint8_t chosen;
    } cases[] = {
        {"Enter", 1, true, 1},
        {"Down Down Enter", 1, true, 3},
        {"Down Enter", 5, true, 1},          // Down wraps to the first item
        {"Up Enter", 1, true, 5},            // Up on item 1 selects the last
        {"Right Enter", 1, true, 2},
        {"Right Right Enter", 1, true, 1},   // round its row
        {"Left Enter", 4, true, 5},
        {"Right Left Enter", 3, true, 3},    // alone on its row: stays
        {"Esc", 2, true, 0},
        {"Esc Down Enter", 2, false, 3},     // Esc is ignored when not allowed
        {"type:x Home Enter", 2, true, 2},   // other keys are ignored
    };
    OpenMenuWindow(1);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.keys);
        PressKeys(c.keys);
        EXPECT_EQ(MenuChoose(kItems, c.initial, c.escape_allowed), c.chosen);
        EXPECT_FALSE(KeysLeft());
    }
}

struct Highlight {
    uint8_t background;
    bool monochrome;
    const char* selected;  // attribute of the selected item's cells
    const char* other;
};

TEST_F(MenuTest, SelectedItemIsDrawnHighlightedAndRestoredAfterwards) {
    const Highlight cases[] = {
        {1, false, "4E4E4E", "1E1E1E"},  // yellow on red
        {4, false, "1E1E1E", "4E4E4E"},  // yellow on blue on a red window
        {1, true, "0F0F0F", "070707"},
    };
    int reads = 0;
    for (const Highlight& c : cases) {
        SetMonochrome(c.monochrome);
        OpenMenuWindow(c.background);
        HideCursor();
        PressKeys("Right Enter");
        EXPECT_EQ(MenuChoose(kItems, 1, false), 2);
        EXPECT_EQ(AttributesAtKey(reads, 12, 6, 14, 6).front(), c.selected);  // "One" while Right is read
        EXPECT_EQ(AttributesAtKey(reads + 1, 12, 6, 14, 6).front(), c.other);
        EXPECT_EQ(AttributesAtKey(reads + 1, 20, 6, 22, 6).front(), c.selected);  // "Two" while Enter is read
        EXPECT_EQ(Attributes(12, 6, 14, 6).front(), c.other);   // "One" back to normal
        EXPECT_EQ(Attributes(20, 6, 22, 6).front(), c.other);   // so is "Two" after Enter
        EXPECT_EQ(Text(12, 6, 22, 8), (std::vector<std::string>{"One     Two", "Three      ", "Four    Fiv"}));
        EXPECT_FALSE(CursorVisible());
        CloseWindow();
        reads += 2;
    }
}

}  // namespace
