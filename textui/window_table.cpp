/*
 * Keeps the program's 31 text-window descriptors in one global table, filled from a constant row
 * list by BuildWindowTable. Each row is copied into WindowTable under its number, which is the row
 * index plus one. Rows with a nonzero centred width then pass through CenterWindow, which
 * overwrites their zero edges using the screen size at that moment. OpenBackdropWindow resizes
 * window 14 to the current screen before opening it, so the backdrop follows later changes in the
 * number of text lines.
 */
#include "textui/window_table.h"

#include "platform/memory.h"
#include "textui/screen.h"

WindowTableRecord WindowTable;

namespace {

// The flag byte most pop-ups use; kShadowTitleBar adds the title-bar bit and appears only in
// windows 12 and 17.
constexpr uint8_t kShadowFrame = kFrameSingle | kFrameShadow;         // 65
constexpr uint8_t kShadowTitleBar = kShadowFrame | kFrameTitleBar;     // 193

// A descriptor as it appears on disk in the original layout: 9 bytes, then a 256-byte string.
constexpr uint32_t kDescriptorBytes = 265;

// The fields come in the order TextWindow's brace initialiser takes them; when centred_width is
// nonzero the four edges are 0 and serve only as placeholders.
struct WindowRow {
    uint8_t flags, left, top, right, bottom;
    uint8_t background, text, frame, title_colour;
    const char* title;
    uint8_t centred_width, centred_height;  // 0: the edges above stand
};

// "\x91" is the code page 437 letter ae.
constexpr WindowRow kWindowRows[kWindowCount] = {
    {kFrameSingle, 2, 2, 79, 24, 1, 14, 15, 15, " VIZMOR 1.30 ", 0, 0},
    {kShadowFrame, 30, 11, 66, 11, 7, 14, 12, 10, "", 0, 0},
    {kShadowFrame, 28, 12, 58, 15, 2, 14, 15, 10, "Disk error", 0, 0},
    {kShadowFrame, 25, 9, 50, 14, 2, 14, 15, 10, " Convert to: ", 0, 0},
    {kShadowFrame, 10, 10, 62, 10, 5, 11, 14, 10, "", 0, 0},
    {kShadowFrame, 29, 10, 54, 11, 4, 14, 5, 10, "", 0, 0},
    {kShadowFrame, 25, 10, 43, 11, 4, 14, 5, 10, " Dither Type ", 0, 0},
    {kShadowFrame, 35, 12, 50, 14, 5, 14, 15, 10, " Scale ", 0, 0},
    {kShadowFrame, 20, 11, 43, 11, 2, 14, 15, 10, "", 0, 0},
    {kShadowFrame, 0, 0, 0, 0, 4, 14, 15, 10, " Help for VIZMOR ", 71, 21},
    {kShadowFrame, 20, 10, 39, 10, 2, 14, 15, 10, "Enter new filename", 0, 0},
    {kShadowTitleBar, 20, 11, 53, 11, 2, 14, 15, 10, "Enter delay period in slide show", 0, 0},
    {kShadowFrame, 0, 0, 0, 0, 5, 11, 14, 10, "", 45, 3},
    {0, 1, 1, 80, 25, 0, 7, 7, 7, "", 0, 0},
    {kShadowFrame, 28, 12, 52, 12, 2, 14, 15, 10, "Could not open graphics", 0, 0},
    {kShadowFrame, 0, 0, 0, 0, 7, 14, 12, 10, "Choose videomode", 21, 18},
    {kShadowTitleBar, 27, 11, 58, 11, 7, 14, 12, 10, "You must tag at least 2 files!", 0, 0},
    {kShadowFrame, 0, 0, 0, 0, 5, 11, 14, 10, "System Information", 53, 7},
    {kShadowFrame, 19, 10, 51, 13, 5, 11, 14, 10, " Can not print! ", 0, 0},
    {kShadowFrame, 27, 12, 60, 12, 2, 14, 15, 10, "", 0, 0},
    {kShadowFrame, 35, 10, 57, 13, 4, 14, 5, 10, "", 0, 0},
    {kShadowFrame, 35, 14, 51, 15, 5, 11, 14, 10, " Printer error ", 0, 0},
    {kShadowFrame, 37, 14, 72, 17, 2, 14, 15, 10, "", 0, 0},
    {kShadowFrame, 30, 11, 60, 14, 4, 14, 5, 10, "", 0, 0},
    {kShadowFrame, 42, 14, 72, 19, 2, 14, 5, 10, "", 0, 0},
    {kShadowFrame, 28, 11, 52, 11, 7, 14, 12, 10, "", 0, 0},
    {kShadowFrame, 21, 11, 56, 13, 2, 14, 12, 10, " ANSI settings ", 0, 0},
    {kShadowFrame, 21, 11, 40, 12, 2, 14, 12, 10, " V\x91lg printer ", 0, 0},
    {kShadowFrame, 0, 0, 0, 0, 2, 14, 15, 15, " Scanning directory ", 20, 1},
    {kShadowFrame, 0, 0, 0, 0, 3, 14, 15, 15, "", 40, 3},
    {kShadowFrame, 0, 0, 0, 0, 4, 14, 15, 15, " Error: ", 30, 4},
};

}  // namespace

// Left and top round down. On 80 columns and 25 rows, the help window (71 by 21) gets left (80 -
// 71 - 1) / 2 = 4, right 4 + 71 + 1 = 76, top (25 - 21 + 2) / 2 = 3 and bottom 3 + 21 - 1 = 23.
// `number` must lie in 1 to 31, as WindowTable's operator[] asserts.
void CenterWindow(int number, uint8_t width, uint8_t height) {
    const int columns = ScreenColumns();
    const int rows = ScreenRows();
    TextWindow& window = WindowTable[number];
    const int left = (columns - width - 1) / 2;
    const int top = (rows - height + 2) / 2;
    window.Left = static_cast<uint8_t>(left);
    window.Right = static_cast<uint8_t>(left + width + 1);
    window.Top = static_cast<uint8_t>(top);
    window.Bottom = static_cast<uint8_t>(top + height - 1);
}

// Only the right and bottom edges change; left and top stay at the table's 1, 1, so on an
// 80-column, 43-line screen the edges become 1, 1, 80, 43.
void OpenBackdropWindow() {
    TextWindow& backdrop = WindowTable[kBackdropWindow];
    backdrop.Right = ScreenColumns();
    backdrop.Bottom = ScreenRows();
    OpenWindow(backdrop);
}

// Rows are zero-based and window numbers one-based, hence number - 1. The reserved address is not
// kept: each pass just takes 265 bytes of heap, 31 × 265 = 8215 in all.
void BuildWindowTable() {
    for (int number = 1; number <= kWindowCount; ++number) {
        const WindowRow& row = kWindowRows[number - 1];
        platform::FarAddress reserved;
        platform::HeapAllocate(kDescriptorBytes, reserved);
        WindowTable[number] = TextWindow{row.flags,      row.left, row.top,  row.right,
                                         row.bottom,     row.background, row.text, row.frame,
                                         row.title_colour, row.title};
        // Centring runs after the copy so it can overwrite the row's zero edges, and it uses the
        // screen size at the moment BuildWindowTable runs.
        if (row.centred_width != 0) CenterWindow(number, row.centred_width, row.centred_height);
    }
}
