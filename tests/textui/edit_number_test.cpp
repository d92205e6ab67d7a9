// The number field driven by scripted keys.

#include <gtest/gtest.h>

#include "tests/textui/text_screen_fixture.h"
#include "textui/cursor_shape.h"
#include "textui/edit_number.h"
#include "textui/screen.h"

namespace {

class EditNumberTest : public TextScreenTest {
protected:
    EditNumberTest() { OpenWindow(TextWindow{0, 11, 6, 40, 8, 1, 14, 7, 7, ""}); }
};

TEST_F(EditNumberTest, ScriptedNumbers) {
    struct Case {
        const char* keys;
        int32_t result;
        bool cancelled;
        const char* field;  // four cells at the field afterwards
    } cases[] = {
        {"type:42 Enter", 42, false, "42  "},
        {"type:-5 Enter", -5, false, " -5 "},                 // NumToStr pads negatives too
        {"type:5- Enter type:7 Enter", 7, false, "7   "},       // not a number: cleared, start again
        {"Enter type:3 Enter", 3, false, "3   "},             // Enter on nothing is ignored
        {"type:1234567 Enter", 1234, false, "1234"},          // at most four characters
        {"type:12 Backspace type:9 Enter", 19, false, "19  "},
        {"type:a1x!b2 Enter", 12, false, "12  "},             // other characters are ignored
        {"Alt+N F1 Enter", 1, false, "1   "},  // scan codes read as characters: 31h "1", 3Bh ";"
        {"type:007 Enter", 7, false, "  7 "},                 // written back in the input's length
        {"type:12 Esc", 0, true, "12  "},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.keys);
        WriteAt(3, 2, "    ");
        PressKeys(c.keys);
        bool cancelled = false;
        EXPECT_EQ(EditNumber(3, 2, 4, cancelled), c.result);
        EXPECT_EQ(cancelled, c.cancelled);
        EXPECT_EQ(Text(13, 7, 16, 7).front(), c.field);
        EXPECT_FALSE(KeysLeft());
    }
}

TEST_F(EditNumberTest, ShowsTheCursorOnlyWhileEditing) {
    HideCursor();
    PressKeys("type:8 Enter");
    bool cancelled = true;
    EXPECT_EQ(EditNumber(1, 1, 3, cancelled), 8);
    EXPECT_FALSE(cancelled);
    EXPECT_FALSE(CursorVisible());
}

}  // namespace
