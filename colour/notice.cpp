/*
 * Draws a two-line notice centred in the colour error window, beeps, and blocks until Enter before
 * closing it.
 */
#include "colour/notice.h"

#include <algorithm>

#include "textui/key_codes.h"
#include "textui/keyboard.h"
#include "textui/screen.h"
#include "textui/speaker_and_clock.h"
#include "textui/window_table.h"

namespace {

// A line wider than the window starts at its first column.
uint8_t CentredColumn(const std::string& line) {
    // For a window 40 wide, a 10-character line gives (40 - 10) / 2 + 1 = 16, and a 50-character
    // line gives -4, raised to 1.
    const int column = (WindowWidth() - static_cast<int>(line.size())) / 2 + 1;
    return static_cast<uint8_t>(std::max(column, 1));
}

}  // namespace

void ShowNotice(const std::string& line1, const std::string& line2) {
    OpenWindow(WindowTable[kColourErrorWindow]);
    WriteAt(CentredColumn(line1), 1, line1);
    WriteAt(CentredColumn(line2), 2, line2);
    WriteAt(1, 4, "        Press <Enter> : ");
    Beep(3000, 200);
    WaitForKey(kKeyEnter, kKeyEnter);
    CloseWindow();
}
