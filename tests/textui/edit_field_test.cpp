// The text field editor driven by scripted keys.

#include <gtest/gtest.h>

#include "tests/textui/text_screen_fixture.h"
#include "textui/cursor_shape.h"
#include "textui/edit_field.h"
#include "textui/screen.h"

namespace {

// The window has no frame and its interior starts at screen column 11, row 6, so field position 2,
// 1 below lands on screen column 12, row 6.
class EditFieldTest : public TextScreenTest {
protected:
    EditFieldTest() { OpenWindow(TextWindow{0, 11, 6, 40, 8, 1, 14, 7, 7, ""}); }
};

// exit_key is the folded code of the key that ended the edit: 13 for Enter, 27 for Esc, 200 for Up
// (scan 72 + 128) and 208 for Down (scan 80 + 128).
struct Case {
    const char* name;
    const char* initial;
    bool any_key_exits;
    const char* keys;
    const char* text;    // the edited text afterwards
    uint8_t exit_key;
    const char* field;   // the eight field cells on the screen afterwards
};

// The field holds eight characters, so an insert into a full field drops its last character and
// typing into a full one is lost. Esc leaves dots in the unused cells, while Enter leaves blanks.
const Case kCases[] = {
    {"typing appends", "", false, "type:abc Enter", "abc", 13, "abc     "},
    {"insert in the middle pushes the last character out", "abcdefgh", false, "Home Right Right Right type:X Enter",
     "abcXdefg", 13, "abcXdefg"},
    {"overwrite after Ins", "abcdefgh", false, "Ins Home type:XY Enter", "XYcdefgh", 13, "XYcdefgh"},
    {"a full field takes no more", "abcdefgh", false, "type:ij Enter", "abcdefgh", 13, "abcdefgh"},
    {"characters outside the set are ignored", "ab", false, "type:!c Enter", "abc", 13, "abc     "},
    {"Backspace deletes before the position", "abc", false, "Left Backspace Enter", "ac", 13, "ac      "},
    {"Backspace at the start does nothing", "abc", false, "Home Backspace Enter", "abc", 13, "abc     "},
    {"Shift Backspace deletes everything before the position", "abcd", false, "Left Left ShiftBackspace Enter",
     "cd", 13, "cd      "},
    {"Del deletes at the position", "abc", false, "Home Del Enter", "bc", 13, "bc      "},
    {"Del does nothing on two characters", "ab", false, "Home Del Enter", "ab", 13, "ab      "},
    {"Del at the end does nothing", "abc", false, "Del Enter", "abc", 13, "abc     "},
    {"End and Home move the position", "abc", false, "Home type:X End type:Y Enter", "XabcY", 13, "XabcY   "},
    {"Esc keeps the edited text and the dots", "abc", false, "type:d Esc", "abcd", 27, "abcd...."},
    {"Up is skipped unless any key exits", "ab", false, "Up Down type:c Enter", "abc", 13, "abc     "},
    {"Up ends the editing when any key exits", "ab", true, "type:c Up", "abc", 200, "abc     "},
    {"Down ends the editing when any key exits", "", true, "Down", "", 208, "        "},
};

// Every case reuses the same window, so all eight cells must be redrawn on each run. KeysLeft
// catches an editor that returns before the script's last key.
TEST_F(EditFieldTest, ScriptedEdits) {
    // Letters only, which is why the '!' of one case is dropped.
    const CharacterSet accepted = CharacterRange('a', 'z') | CharacterRange('A', 'Z');
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        PressKeys(c.keys);
        std::string text = c.initial;
        uint8_t exit_key = 0;
        EditField(2, 1, 8, exit_key, c.any_key_exits, accepted, text);
        EXPECT_EQ(text, c.text);
        EXPECT_EQ(exit_key, c.exit_key);
        EXPECT_EQ(Text(12, 6, 19, 6).front(), c.field);
        EXPECT_FALSE(KeysLeft());
    }
}

TEST_F(EditFieldTest, ShowsDotsWhileEditingAndPlacesTheCursor) {
    const CharacterSet accepted = CharactersOf("0123456789");
    // Enter with the position moved left still returns the whole text.
    PressKeys("type:12 Left Enter");
    HideCursor();
    std::string text;
    uint8_t exit_key = 0;
    EditField(2, 1, 8, exit_key, false, accepted, text);
    EXPECT_EQ(text, "12");
    EXPECT_FALSE(CursorVisible());      // hidden again, as it was before
    EXPECT_EQ(CursorStartLine() & 0x1F, 13);  // underline shape at the end

    // This run starts from the "12" left by the first run, with the position at its end, so 7 is
    // appended. Ins then switches to the block cursor before Esc ends the edit.
    PressKeys("type:7 Ins Esc");
    ShowCursor();
    EditField(2, 1, 8, exit_key, false, accepted, text);
    EXPECT_EQ(text, "127");
    EXPECT_EQ(Text(12, 6, 19, 6).front(), "127.....");
    // The hardware column is 0-based, so 14 is screen column 15, just past cells 12 to 14 that
    // hold "127".
    EXPECT_EQ(HardwareCursorColumn(), 11 + 3);  // after the third character
    EXPECT_TRUE(CursorVisible());
    EXPECT_EQ(CursorStartLine(), 13);  // Ins chose the block, the end sets the underline again
}

}  // namespace
