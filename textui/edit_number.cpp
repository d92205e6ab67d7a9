/*
 * Reads a signed number into a field of at most max_digits characters. Raw keys are filtered down
 * to digits, '-', Backspace, Enter and Esc, and the input is echoed at the field's position. On
 * Enter the input goes to ParseDecimal. A valid number is written back through NumToStr, padded to
 * the input's length. An invalid one blanks the field and starts it again.
 */
#include "textui/edit_number.h"

#include <string>

#include "textui/key_codes.h"
#include "textui/raw_keyboard.h"
#include "textui/screen.h"
#include "textui/cursor_shape.h"
#include "textui/text_strings.h"

namespace {

bool IsFieldKey(uint8_t character) {
    return character == kKeyBackspace || character == kKeyEnter || character == kKeyEsc || character == '-' ||
           (character >= '0' && character <= '9');
}

}  // namespace

int32_t EditNumber(uint8_t column, uint8_t row, uint8_t max_digits, bool& cancelled) {
    const bool was_hidden = !CursorVisible();
    if (was_hidden) ShowCursor();
    cancelled = false;
    std::string input;
    SetCursorPos(column, row);

    int32_t number = 0;
    for (;;) {
        uint8_t character = 0;
        do character = ReadRawKey();
        while (!IsFieldKey(character));

        if (character == kKeyEsc) {
            cancelled = true;
            number = 0;
            break;
        }
        if (character == kKeyBackspace) {
            if (!input.empty()) input.pop_back();
            // The trailing blank erases the cell of the character just removed.
            WriteAt(column, row, input + " ");
            SetCursorPos(static_cast<uint8_t>(column + input.size()), row);
        } else if (character == kKeyEnter) {
            // Enter on an empty field is ignored rather than answering 0.
            if (input.empty()) continue;
            if (ParseDecimal(input, number)) {
                WriteAt(column, row, NumToStr(number, static_cast<uint8_t>(input.size()), ' '));
                break;
            }
            input.clear();
            WriteAt(column, row, std::string(max_digits, ' '));
            SetCursorPos(column, row);
        } else if (input.size() < max_digits) {
            input.push_back(static_cast<char>(character));
            WriteAt(column, row, input);
        }
    }
    if (was_hidden) HideCursor();
    return number;
}
