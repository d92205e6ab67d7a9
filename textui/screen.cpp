/*
 * Keeps one current window and a stack of save blocks, one for each open window, and draws
 * everything straight into the text page through the row-cell functions. OpenWindow copies the
 * current state and the cells the new window will cover into a block, then draws the interior,
 * frame, separator, shadow and title. CloseWindow pops the top block and writes those cells and
 * that state back. Text output moves a window-relative cursor that is clipped to the interior, and
 * every attribute passes through Mapped on its way to the screen. Drawing operations call Geometry
 * first, so a mode 7 screen switches the monochrome mapping on.
 */
#include "textui/screen.h"

#include <algorithm>
#include <memory>
#include <vector>

#include "textui/screen_geometry.h"
#include "textui/text_cells.h"
#include "textui/video_bios_text.h"

namespace {

// The current window, as the screen module keeps it.
struct WindowState {
    // Frame, shadow and title-bar bits from the descriptor; SavedRectangle and DrawWindow size and
    // draw the area around the interior from them.
    uint8_t flags = 0;
    // ScrollUp blanks its last row at bottom, and ClearWindow clears the rows from top to bottom,
    // so these must agree with width and height.
    int left = 1, right = 80, top = 1, bottom = 25;  // interior, screen coordinates
    int cursor_column = 1, cursor_row = 1;           // window-relative
    int width = 80, height = 25;
    HardwareCursor return_cursor;  // where the hardware cursor was when a window opened on top
    // The attribute before mapping at write time; SetAttribute, SetTextColor and SetBackground
    // change it.
    uint8_t attribute = 7;
    uint8_t background = 0, frame_colour = 0, title_colour = 0;
};

// One per open window: the state of the window beneath and the cells the window covers.
struct SaveBlock {
    // The whole state CloseWindow restores, including the return_cursor that OpenWindow fills in
    // just before the copy.
    WindowState beneath;
    std::vector<uint8_t> cells;  // the saved rectangle, row by row, two bytes a cell
};

// The screen area a window occupies: interior, frame, title bar and shadow.
struct Rectangle {
    int left = 0, top = 0, width = 0, height = 0;
};

struct FrameCharacters {
    uint8_t horizontal, vertical, bottom_left, bottom_right, top_left, top_right;
    uint8_t separator_left, separator_right;
};
// The initialisers follow the field order of FrameCharacters.
constexpr FrameCharacters kSingleFrame = {196, 179, 192, 217, 218, 191, 195, 180};
constexpr FrameCharacters kDoubleFrame = {205, 186, 200, 188, 201, 187, 204, 185};
constexpr uint8_t kShadowAttribute = 7;

// With no window open, this is the whole screen as ResetScreenState sets it.
WindowState Current;
std::vector<std::unique_ptr<SaveBlock>> SaveStack;
bool Monochrome = false;
bool Highlight = false;

bool HasFrame(uint8_t flags) { return (flags & (kFrameSingle | kFrameDouble)) != 0; }

const FrameCharacters& FrameOf(uint8_t flags) {
    // A single frame wins when both bits are set, because kFrameSingle is tested first.
    return (flags & kFrameSingle) != 0 ? kSingleFrame : kDoubleFrame;
}

// Example: 0x1E becomes 0x07 under monochrome and 0x0F with highlight as well; bit 7 survives the
// monochrome mapping.
uint8_t Mapped(uint8_t attribute) {
    if (Monochrome) attribute = static_cast<uint8_t>((attribute & 0x80) | 0x07);
    if (Highlight) attribute |= 0x08;
    return attribute;
}

// The background goes in the high nibble: Colours(1, 14) is 0x1E.
uint8_t Colours(uint8_t background, uint8_t foreground) {
    return static_cast<uint8_t>(background * 16 + foreground);
}

// Reads the geometry as every drawing operation does; mode 7 turns the mapping on.
ScreenGeometry Geometry() {
    const ScreenGeometry geometry = ReadScreenGeometry();
    // The mapping is only ever switched on here; only ResetScreenState or SetMonochrome turns it
    // off.
    if (geometry.mode == 7) Monochrome = true;
    return geometry;
}

// Grows the interior by one column and row for a shadow, one cell on each side for a frame, and
// two rows above for a title bar. Example: an interior at 10,5 of 20x6 with a double frame and a
// shadow gives left 9, top 4, 23x9.
Rectangle SavedRectangle(const WindowState& window) {
    Rectangle area{window.left, window.top, window.width, window.height};
    if ((window.flags & kFrameShadow) != 0) {
        area.width += 1;
        area.height += 1;
    }
    if (HasFrame(window.flags)) {
        area.width += 2;
        area.height += 2;
        area.left -= 1;
        area.top -= 1;
    }
    if ((window.flags & kFrameTitleBar) != 0) {
        area.height += 2;
        area.top -= 2;
    }
    return area;
}

void PlaceHardwareCursor() {
    // The BIOS cursor is 0-based on the screen, so one is taken off for the window offset and one
    // for the base: left 10 and column 1 give BIOS column 9.
    SetHardwareCursor({static_cast<uint8_t>(Current.left + Current.cursor_column - 2),
                       static_cast<uint8_t>(Current.top + Current.cursor_row - 2)});
}

bool Refused(const TextWindow& window, const ScreenGeometry& geometry) {
    // Refuses a Right beyond the screen, a window narrower than two columns, a Top of 0 or below
    // the screen, and a Bottom above Top.
    if (window.Right > geometry.columns || window.Right <= window.Left) return true;
    if (window.Top > geometry.rows || window.Top == 0 || window.Bottom < window.Top) return true;
    // A title bar needs two rows above Top, so a Top of 2 is refused.
    if ((window.Flags & kFrameTitleBar) != 0 && (window.Top - 2 == 0 || window.Bottom < window.Top - 2)) {
        return true;
    }
    return false;
}

void DrawFrame(const FrameCharacters& frame, int left, int top, int width, int height, uint8_t attribute) {
    // One row buffer of width+2 cells serves both the top and the bottom line; the corners replace
    // the first and last characters.
    std::vector<uint8_t> line(static_cast<std::size_t>(width + 2) * 2);
    auto horizontal = [&](uint8_t first, uint8_t last) {
        for (std::size_t i = 0; i < line.size(); i += 2) {
            line[i] = frame.horizontal;
            line[i + 1] = attribute;
        }
        line.front() = first;
        line[line.size() - 2] = last;
    };
    horizontal(frame.top_left, frame.top_right);
    WriteRowCells(left - 1, top - 1, width + 2, line.data());
    for (int row = top; row < top + height; ++row) {
        FillRowCells(left - 1, row, 1, frame.vertical, attribute);
        FillRowCells(left + width, row, 1, frame.vertical, attribute);
    }
    horizontal(frame.bottom_left, frame.bottom_right);
    WriteRowCells(left - 1, top + height, width + 2, line.data());
}

void DrawShadow(int left, int top, int width, int height) {
    // Only attributes change, so the characters beneath stay visible. With a frame, the column two
    // right of the interior and the row two below fall just outside it.
    const int right = left + width - 1;
    const int bottom = top + height - 1;
    for (int row = top; row <= bottom + 2; ++row) SetRowAttributes(right + 2, row, 1, kShadowAttribute);
    SetRowAttributes(left, bottom + 2, width + 2, kShadowAttribute);
}

void DrawTitle(const WindowState& window, const std::string& title) {
    const int length = static_cast<int>(title.size());
    int row = window.top;
    if (HasFrame(window.flags)) row -= 1;
    if ((window.flags & kFrameTitleBar) != 0) row -= 1;
    // Centres on the interior: left 10, right 30 and a 5-character title give column (40-5+1)/2 =
    // 18, so the title spans 18 to 22 around column 20.
    const int edges = window.left + window.right;
    const int column = edges >= length ? (edges - length + 1) / 2 : (length - edges) / 2;
    // A title wider than the window is cut at the edges of the saved rectangle, so that
    // closing the window restores everything it wrote.
    const Rectangle area = SavedRectangle(window);
    const int first = std::max(column, area.left);
    const int last = std::min(column + length - 1, area.left + area.width - 1);
    std::vector<uint8_t> cells;
    const uint8_t attribute = Mapped(Colours(window.background, window.title_colour));
    for (int at = first; at <= last; ++at) {
        // Indexing from column means that a title cut on the left drops its first characters.
        cells.push_back(static_cast<uint8_t>(title[static_cast<std::size_t>(at - column)]));
        cells.push_back(attribute);
    }
    if (!cells.empty()) WriteRowCells(first, row, last - first + 1, cells.data());
}

void DrawWindow(const WindowState& window, uint8_t text_colour) {
    // With a title bar, the fill and the frame reach two rows up to cover the title row and the
    // separator; window.top still marks the first interior row.
    int top = window.top;
    int height = window.height;
    const bool title_bar = (window.flags & kFrameTitleBar) != 0;
    if (title_bar) {
        top -= 2;
        height += 2;
    }
    const uint8_t interior = Mapped(Colours(window.background, text_colour));
    for (int row = top; row < top + height; ++row) FillRowCells(window.left, row, window.width, ' ', interior);
    if (HasFrame(window.flags)) {
        const FrameCharacters& frame = FrameOf(window.flags);
        const uint8_t attribute = Mapped(Colours(window.background, window.frame_colour));
        DrawFrame(frame, window.left, top, window.width, height, attribute);
        if (title_bar) {
            // The separator row lies just above the interior and replaces the side bars there with
            // the join characters.
            std::vector<uint8_t> line(static_cast<std::size_t>(window.width + 2) * 2);
            for (std::size_t i = 0; i < line.size(); i += 2) {
                line[i] = frame.horizontal;
                line[i + 1] = attribute;
            }
            line.front() = frame.separator_left;
            line[line.size() - 2] = frame.separator_right;
            WriteRowCells(window.left - 1, window.top - 1, window.width + 2, line.data());
        }
    }
    if ((window.flags & kFrameShadow) != 0) DrawShadow(window.left, top, window.width, height);
}

// Moves the interior rows 2..height up by one and blanks the last row.
void ScrollUp() {
    // One interior row at a time is read and written one row higher.
    std::vector<uint8_t> row_cells(static_cast<std::size_t>(Current.width) * 2);
    for (int row = 1; row < Current.height; ++row) {
        ReadRowCells(Current.left, Current.top + row, Current.width, row_cells.data());
        WriteRowCells(Current.left, Current.top + row - 1, Current.width, row_cells.data());
    }
    FillRowCells(Current.left, Current.bottom, Current.width, ' ', Mapped(Current.attribute));
}

void NextRow() {
    // At the last row the cursor stays where it is and the contents move up.
    if (Current.cursor_row >= Current.height) {
        ScrollUp();
    } else {
        ++Current.cursor_row;
    }
}

// One character at the window cursor, clipped to the interior.
void PutCharacter(uint8_t character, uint8_t attribute) {
    // A position outside the interior writes nothing, but callers still advance the cursor.
    if (Current.cursor_column < 1 || Current.cursor_column > Current.width || Current.cursor_row < 1 ||
        Current.cursor_row > Current.height) {
        return;
    }
    FillRowCells(Current.left + Current.cursor_column - 1, Current.top + Current.cursor_row - 1, 1, character,
                 attribute);
}

}  // namespace

uint8_t ScreenColumns() { return Geometry().columns; }
uint8_t ScreenRows() { return Geometry().rows; }
uint8_t WindowWidth() { return static_cast<uint8_t>(Current.width); }
uint8_t WindowHeight() { return static_cast<uint8_t>(Current.height); }

// The save stack is dropped without writing anything back to the screen.
void ResetScreenState() {
    Monochrome = false;
    Highlight = false;
    SaveStack.clear();
    const ScreenGeometry geometry = Geometry();
    Current = WindowState{};
    Current.right = geometry.columns;
    Current.bottom = geometry.rows;
    Current.width = geometry.columns;
    Current.height = geometry.rows;
}

bool IsMonochrome() { return Monochrome; }
void SetMonochrome(bool on) { Monochrome = on; }
void HighlightOn() { Highlight = true; }
void HighlightOff() { Highlight = false; }

void OpenWindow(const TextWindow& descriptor) {
    TextWindow window = descriptor;
    const ScreenGeometry geometry = Geometry();
    // The fallback puts a double frame on the outermost screen rows and columns. It drops the
    // shadow and title bar but keeps the colours and title.
    if (Refused(window, geometry)) {
        window.Left = 2;
        window.Top = 2;
        window.Right = static_cast<uint8_t>(geometry.columns - 1);
        window.Bottom = static_cast<uint8_t>(geometry.rows - 1);
        window.Flags = kFrameDouble;
    }

    WindowState next;
    next.flags = window.Flags;
    next.left = window.Left;
    next.top = window.Top;
    next.right = window.Right;
    next.bottom = window.Bottom;
    // Bounds are inclusive: Left 10 and Right 29 give a width of 20.
    next.width = window.Right - window.Left + 1;
    next.height = window.Bottom - window.Top + 1;
    next.background = window.Background;
    next.frame_colour = window.FrameColor;
    next.title_colour = window.TitleColor;
    next.attribute = Mapped(Colours(window.Background, window.TextColor));

    // This is stored in the state beneath before the copy, so CloseWindow puts the cursor back
    // where it was before this window opened.
    Current.return_cursor = GetHardwareCursor();
    auto block = std::make_unique<SaveBlock>();
    block->beneath = Current;
    // The covered area is saved before any drawing, with row r at byte r*width*2 of the block.
    const Rectangle area = SavedRectangle(next);
    block->cells.resize(static_cast<std::size_t>(area.width) * area.height * 2);
    for (int row = 0; row < area.height; ++row) {
        ReadRowCells(area.left, area.top + row, area.width, block->cells.data() + row * area.width * 2);
    }
    SaveStack.push_back(std::move(block));

    Current = next;
    DrawWindow(Current, window.TextColor);
    if (!window.Title.empty()) DrawTitle(Current, window.Title);
    PlaceHardwareCursor();
}

void CloseWindow() {
    // With no window open this does nothing, so the whole-screen state is never popped.
    if (SaveStack.empty()) return;
    // Taken from the closing window before Current is replaced. Its flags and position are
    // unchanged since OpenWindow, so this is the same rectangle that was saved.
    const Rectangle area = SavedRectangle(Current);
    const std::unique_ptr<SaveBlock> block = std::move(SaveStack.back());
    SaveStack.pop_back();
    Current = block->beneath;
    for (int row = 0; row < area.height; ++row) {
        WriteRowCells(area.left, area.top + row, area.width, block->cells.data() + row * area.width * 2);
    }
    SetHardwareCursor(Current.return_cursor);
}

int OpenWindowCount() { return static_cast<int>(SaveStack.size()); }

void WriteAt(uint8_t column, uint8_t row, const std::string& text) {
    // Called for its side effect alone: in mode 7 it turns on the monochrome mapping.
    Geometry();
    Current.cursor_column = column;
    Current.cursor_row = row;
    const uint8_t attribute = Mapped(Current.attribute);
    for (const char byte : text) {
        const auto character = static_cast<uint8_t>(byte);
        // 13 and 10 only move the cursor; a 13 without a 10 lets later text overwrite the same
        // row.
        if (character == 13) {
            Current.cursor_column = 1;
        } else if (character == 10) {
            NextRow();
        } else {
            PutCharacter(character, attribute);
            // Wraps after the last column is written: with width 20, the character at column 20 is
            // placed and the next one goes to column 1 of the following row.
            if (++Current.cursor_column > Current.width) {
                Current.cursor_column = 1;
                NextRow();
            }
        }
    }
    PlaceHardwareCursor();
}

void ClearWindow() {
    Geometry();
    const uint8_t attribute = Mapped(Current.attribute);
    for (int row = Current.top; row <= Current.bottom; ++row) {
        FillRowCells(Current.left, row, Current.width, ' ', attribute);
    }
    Current.cursor_column = 1;
    Current.cursor_row = 1;
    PlaceHardwareCursor();
}

void ClearToLineEnd() {
    Geometry();
    // Runs from the cursor to the right edge inclusive: width 20 and column 5 give 16 cells.
    const int count = Current.width - Current.cursor_column + 1;
    FillRowCells(Current.left + Current.cursor_column - 1, Current.top + Current.cursor_row - 1, count, ' ',
                 Mapped(Current.attribute));
}

void ClearScreen() {
    const ScreenGeometry geometry = Geometry();
    const uint8_t attribute = Mapped(Current.attribute);
    // Clears the whole screen whatever windows are open; the hardware cursor is not moved.
    for (int row = 1; row <= geometry.rows; ++row) FillRowCells(1, row, geometry.columns, ' ', attribute);
    Current.cursor_column = 1;
    Current.cursor_row = 1;
}

void SetCursorPos(uint8_t column, uint8_t row) {
    // Not clipped here: a position outside the window only makes later PutCharacter calls write
    // nothing.
    Current.cursor_column = column;
    Current.cursor_row = row;
    PlaceHardwareCursor();
}

uint8_t CursorColumn() { return static_cast<uint8_t>(Current.cursor_column); }
uint8_t CursorRow() { return static_cast<uint8_t>(Current.cursor_row); }

void SetAttribute(uint8_t attribute) { Current.attribute = attribute; }
uint8_t GetAttribute() { return Current.attribute; }
// Keeps the background nibble and ORs in the foreground: 0x1E with colour 3 gives 0x13.
void SetTextColor(uint8_t colour) { Current.attribute = static_cast<uint8_t>(colour | (Current.attribute & 0xF0)); }
void SetBackground(uint8_t colour) {
    // Keeps the foreground nibble: 0x1E with colour 4 gives 0x4E.
    Current.attribute = static_cast<uint8_t>((Current.attribute & 0x0F) | (colour << 4));
}
