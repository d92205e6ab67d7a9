/*
 * Edits the caller's string in place, because Field holds it by reference. EditField draws dots
 * across the width, writes the text and puts the cursor after it. It then reads keys through
 * ReadKeyCode until Enter or Esc. Extended keys go to ExtendedKey, which handles cursor movement,
 * Ins and Del. Ordinary keys go to OrdinaryKey, which handles typing and Backspace. On the way out
 * the cursor is set to the underline shape and hidden again if it was hidden at the start.
 */
#include "textui/edit_field.h"

#include "textui/key_codes.h"
#include "textui/keyboard.h"
#include "textui/screen.h"
#include "textui/cursor_shape.h"

namespace {

constexpr uint8_t kShiftKeys = 0x03;  // keyboard flags: right and left Shift

// position runs from 0 to text.size(). PlaceCursor puts the cursor at the cell of that position.
struct Field {
    uint8_t column, row, width;
    std::string& text;
    std::size_t position = 0;  // 0 = before the first character
    bool insert_mode = true;

    void Rewrite(const std::string& tail) const { WriteAt(column, row, text + tail); }
    void PlaceCursor() const { SetCursorPos(static_cast<uint8_t>(column + position), row); }
};

void OrdinaryKey(Field& field, uint8_t key, const CharacterSet& accepted) {
    std::string& text = field.text;
    const std::size_t length = text.size();
    // A character is taken only while the cursor is inside the width. At the end of the text it is
    // appended; elsewhere it is inserted or overwrites. In insert mode a full field loses its last
    // character: width 5, "abcde", 'X' typed at position 2 gives "abXcd".
    if (accepted.test(key) && field.position < field.width) {
        const char character = static_cast<char>(key);
        if (field.position == length) {
            text.push_back(character);
            WriteAt(static_cast<uint8_t>(field.column + field.position), field.row, std::string(1, character));
        } else if (field.insert_mode) {
            text.insert(text.begin() + static_cast<std::ptrdiff_t>(field.position), character);
            if (text.size() > field.width) text.resize(field.width);
            field.Rewrite("");
        } else {
            text[field.position] = character;
            WriteAt(static_cast<uint8_t>(field.column + field.position), field.row, std::string(1, character));
        }
        ++field.position;
        field.PlaceCursor();
    } else if (key == kKeyBackspace && length > 0 && field.position > 0) {
        // Shift+Backspace deletes everything before the cursor. The dots, one for each removed
        // character, cover the cells the old tail used: "hello" with the cursor at 3 is rewritten
        // as "lo...".
        if ((KeyboardFlags() & kShiftKeys) != 0) {
            const std::size_t removed = field.position;
            text.erase(0, removed);
            field.Rewrite(std::string(removed, '.'));
            field.position = 0;
        } else {
            text.erase(field.position - 1, 1);
            --field.position;
            field.Rewrite(".");
        }
        field.PlaceCursor();
    }
}

void ExtendedKey(Field& field, uint8_t key) {
    std::string& text = field.text;
    switch (key) {
        case kKeyDel:
            if (text.size() > 2 && field.position < text.size()) {
                text.erase(field.position, 1);
                // Once a character is removed the text is one cell shorter, and the dot covers the
                // cell it leaves behind.
                field.Rewrite(".");
            }
            break;
        case kKeyIns:
            field.insert_mode = !field.insert_mode;
            // An underline cursor shows insert mode and a block cursor shows overwrite mode.
            if (field.insert_mode) UnderlineCursor();
            else BlockCursor();
            break;
        case kKeyRight:
            if (field.position < text.size()) ++field.position;
            break;
        case kKeyLeft:
            if (field.position > 0) --field.position;
            break;
        case kKeyHome:
            field.position = 0;
            break;
        case kKeyEnd:
            field.position = text.size();
            break;
        default:
            return;
    }
    field.PlaceCursor();
}

}  // namespace

CharacterSet CharactersOf(std::string_view characters) {
    CharacterSet set;
    for (const char character : characters) set.set(static_cast<uint8_t>(character));
    return set;
}

CharacterSet CharacterRange(uint8_t first, uint8_t last) {
    CharacterSet set;
    for (int code = first; code <= last; ++code) set.set(static_cast<std::size_t>(code));
    return set;
}

void EditField(uint8_t column, uint8_t row, uint8_t width, uint8_t& exit_key, bool any_key_exits,
               const CharacterSet& accepted, std::string& text) {
    Field field{column, row, width, text};
    const bool was_visible = CursorVisible();
    ShowCursor();
    WriteAt(column, row, std::string(width, '.'));
    WriteAt(column, row, text);
    field.position = text.size();

    uint8_t key = 0;
    for (;;) {
        key = ReadKeyCode();
        // Up and Down end the edit only when any_key_exits is set; otherwise they are skipped like
        // key 0.
        const bool up_or_down = LastKeyExtended && (key == kKeyUp || key == kKeyDown);
        if (up_or_down && !any_key_exits) continue;
        if (key == 0) continue;
        if (key == kKeyEnter || key == kKeyEsc || up_or_down) break;
        if (LastKeyExtended) ExtendedKey(field, key);
        else OrdinaryKey(field, key, accepted);
    }

    // After Esc the dots stay on screen. Otherwise blanks replace the empty cells: "ab" in a width
    // of 6 is followed by 4 blanks.
    if (key != kKeyEsc) {
        const std::size_t blanks = text.size() < width ? width - text.size() : 0;
        field.Rewrite(std::string(blanks, ' '));
    }
    exit_key = key;
    UnderlineCursor();
    if (!was_visible) HideCursor();
}
