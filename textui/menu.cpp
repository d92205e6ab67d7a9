/*
 * Lets the user pick one of the menu items with the cursor keys. All items are written first, then
 * the selected one is redrawn in highlight colours while keys are read. Before moving, the old
 * item is written back in plain colours. Down and Up step through the items in list order with
 * wrap-around. Left and Right move only among the items on the selected item's row. The cursor is
 * hidden for the whole time and shown again afterwards if it was visible.
 */
#include "textui/menu.h"

#include "textui/key_codes.h"
#include "textui/keyboard.h"
#include "textui/screen.h"
#include "textui/cursor_shape.h"

namespace {

constexpr uint8_t kYellowOnBlue = 30;
constexpr uint8_t kYellowOnRed = 78;
constexpr uint8_t kMonochromeBright = 15;
constexpr uint8_t kRed = 4;

void WriteItem(const MenuItem& item) { WriteAt(item.Column, item.Row, item.Text); }

// The background colour is the high nibble of the attribute. On a red background the highlight is
// yellow on blue, so it still stands out; otherwise it is yellow on red. A monochrome display uses
// the bright attribute together with HighlightOn.
void WriteSelected(const MenuItem& item) {
    const uint8_t normal = GetAttribute();
    if (IsMonochrome()) {
        SetAttribute(kMonochromeBright);
        HighlightOn();
    } else {
        SetAttribute((normal >> 4) == kRed ? kYellowOnBlue : kYellowOnRed);
    }
    WriteItem(item);
    SetAttribute(normal);
    HighlightOff();
}

// The next item after `selected` (1-based) in the given direction that shares its row.
int NextOnRow(std::span<const MenuItem> items, int selected, int step) {
    const int count = static_cast<int>(items.size());
    const uint8_t row = items[static_cast<std::size_t>(selected - 1)].Row;
    int candidate = selected;
    do {
        // This wraps in 1-based numbering: with 5 items, stepping -1 from item 1 gives (0 - 1 + 5)
        // % 5 + 1 = 5. The loop always ends, at the latest back on `selected`, which shares its
        // own row.
        candidate = (candidate - 1 + step + count) % count + 1;
    } while (items[static_cast<std::size_t>(candidate - 1)].Row != row);
    return candidate;
}

}  // namespace

uint8_t MenuChoose(std::span<const MenuItem> items, uint8_t initial, bool escape_allowed) {
    const bool was_visible = CursorVisible();
    if (was_visible) HideCursor();
    for (const MenuItem& item : items) WriteItem(item);

    const int count = static_cast<int>(items.size());
    int selected = initial;
    uint8_t key = 0;
    do {
        WriteSelected(items[static_cast<std::size_t>(selected - 1)]);
        do key = ReadKeyCode();
        // Any other key is ignored, and Esc is ignored as well unless escape_allowed is set.
        while (key != kKeyEnter && key != kKeyUp && key != kKeyDown && key != kKeyLeft && key != kKeyRight &&
               !(escape_allowed && key == kKeyEsc));
        WriteItem(items[static_cast<std::size_t>(selected - 1)]);

        // Down moves from the last item to the first, and Up moves from the first item to the
        // last.
        if (key == kKeyDown) selected = selected % count + 1;
        else if (key == kKeyUp) selected = selected - 1 == 0 ? count : selected - 1;
        else if (key == kKeyRight) selected = NextOnRow(items, selected, 1);
        else if (key == kKeyLeft) selected = NextOnRow(items, selected, -1);
    } while (key != kKeyEnter && key != kKeyEsc);

    if (was_visible) ShowCursor();
    return key == kKeyEnter ? static_cast<uint8_t>(selected) : 0;
}
