/*
 * Draws the file browser's text screen from the catalogue and the global settings.
 * DrawStaticScreen writes the separators, key bar and status labels once, and the Show functions
 * fill in the status row's values. DrawList and DrawEntry lay the catalogue entries out in list
 * columns at least kListColumnWidth wide. Every row is counted from WindowHeight, so the bottom
 * six rows hold the separators, the status row and the key bar. DrawEntry picks colours from the
 * entry's flags and then puts back the attribute it found, so callers keep their own text colour.
 */
#include "shell/file_list_screen.h"

#include <algorithm>
#include <array>

#include "catalogue/file_catalogue.h"
#include "textui/global_settings.h"
#include "textui/screen.h"
#include "textui/text_strings.h"
#include "viewer/video_modes.h"

namespace {

constexpr uint8_t kHorizontalLine = 0xC4;
constexpr uint8_t kWhite = 15;
constexpr uint8_t kLightGreen = 10;
constexpr uint8_t kYellow = 14;
constexpr uint8_t kLightGray = 7;
constexpr uint8_t kRed = 4;
constexpr uint8_t kGreen = 2;

// Columns of the status row.
constexpr uint8_t kPathLabelColumn = 2;
constexpr uint8_t kPathColumn = 8;
constexpr uint8_t kVideoModeLabelColumn = 44;
constexpr uint8_t kVideoModeColumn = 55;
constexpr uint8_t kAutoModeColumn = 73;
constexpr std::size_t kPathWidth = 35;
// One list column is this wide at the least; window 1 holds WindowWidth div it of them.
constexpr uint8_t kListColumnWidth = 39;

// One key's label, written in light green over its line's text starting at `column`; a null text
// marks an unused slot.
struct KeyName {
    const char* text;
    uint8_t column;
};

// One key bar row: the plain text, and up to three key names drawn over it.
struct KeyBarLine {
    const char* text;
    std::array<KeyName, 3> keys;
};

// The four lines of the key bar, from the fourth-last row of the window down.
constexpr std::array<KeyBarLine, 4> kKeyBar = {{
    {"   Help                    Print                       Rescan directory",
     {{{"F1", 3}, {"F6", 27}, {"F9", 53}}}},
    {"   Set video mode          Toggle AUTO/LOCK            Change drive    ",
     {{{"F2", 3}, {"F7", 27}, {"F10", 53}}}},
    {"   Convert                 View slideshow              View file       ",
     {{{"F3", 3}, {"F8", 27}, {"<Enter>", 49}}}},
    {"   Color transformation                               Tag/untag file  ",
     {{{"F4", 3}, {"<Space>", 49}, {nullptr, 0}}}},
}};

// The status row lies between the separators at height-6 and height-4; in a 25-row window it is
// row 20.
uint8_t StatusRow() { return static_cast<uint8_t>(WindowHeight() - 5); }

// A full-width line of the horizontal-line character, repeated once per window column.
std::string Separator() { return std::string(WindowWidth(), static_cast<char>(kHorizontalLine)); }

// The number of colours a depth gives, as the list labels it; empty for other depths.
std::string ColourLabel(uint16_t depth) {
    // Each label shows 2 to the power of depth and is four characters wide, so the picture lines
    // stay aligned; depth 5 gives " 32 ".
    switch (depth) {
        case 1: return "  2 ";
        case 2: return "  4 ";
        case 3: return "  8 ";
        case 4: return " 16 ";
        case 5: return " 32 ";
        case 6: return " 64 ";
        case 7: return "128 ";
        case 8: return "256 ";
        case 24: return "16M ";
        default: return "";
    }
}

// Keeps the last two decimal digits, zero-padded: 1994 gives "94" and 7 gives "07".
std::string TwoDigits(unsigned value) { return NumToStr(static_cast<int32_t>(value % 100), 2, '0'); }

}  // namespace

void DrawStaticScreen() {
    const uint8_t height = WindowHeight();
    SetTextColor(kWhite);
    WriteAt(1, static_cast<uint8_t>(height - 6), Separator());
    WriteAt(1, static_cast<uint8_t>(height - 4), Separator());
    for (std::size_t line = 0; line < kKeyBar.size(); ++line) {
        // The key bar fills the last four rows, height-3 to height; the key names are then written
        // over the same rows in another colour.
        WriteAt(3, static_cast<uint8_t>(height - 3 + line), kKeyBar[line].text);
    }
    SetTextColor(kLightGreen);
    for (std::size_t line = 0; line < kKeyBar.size(); ++line) {
        for (const KeyName& key : kKeyBar[line].keys) {
            if (key.text != nullptr) WriteAt(key.column, static_cast<uint8_t>(height - 3 + line), key.text);
        }
    }
    WriteAt(kPathLabelColumn, StatusRow(), "PATH:");
    WriteAt(kVideoModeLabelColumn, StatusRow(), "VIDEO MODE:");
    // Left selected so that ShowPath, ShowVideoMode and ShowAutoMode write their values in yellow.
    SetTextColor(kYellow);
}

void ShowPath(const std::string& directory) {
    std::string text = directory;
    // Long paths are cut to kPathWidth and short ones are padded with spaces, so a short path
    // fully covers a longer one shown before it.
    text.resize(kPathWidth, ' ');
    WriteAt(kPathColumn, StatusRow(), text);
}

void ShowVideoMode() {
    if (GlobalSettings.GraphicsUsable) {
        // CurrentMode counts from 1 while ModeMenu counts from 0, so mode 1 is menu entry 0.
        WriteAt(kVideoModeColumn, StatusRow(), ModeMenu[GlobalSettings.CurrentMode - 1].Text);
    } else {
        WriteAt(kVideoModeColumn, StatusRow(), " No modes available!");
    }
}

void ShowAutoMode() { WriteAt(kAutoModeColumn, StatusRow(), GlobalSettings.AutoMode ? " AUTO" : " LOCK"); }

std::string EntryLine(uint16_t index, char marker) {
    const FileEntry& entry = FileCatalogue.Entries[index];
    const std::string name = entry.Name.str();
    // Up to 4194304 KB: DOS sizes are below 4 GB.
    const std::string kilobytes = NumToStr(static_cast<int32_t>((uint64_t{entry.Size} + 1023) / 1024), 4, ' ');
    std::string line(1, marker);
    switch (entry.Kind) {
        case kDirectoryKind: {
            // The packed date is the high word: year since 1980, month, day.
            const unsigned date = entry.Time >> 16;
            // Written as month/day/year with the name cut to 12 characters; for example, date
            // 0x1C61 has month 3, day 1 and year 14, giving "03/01/94".
            line += name.substr(0, 12) + " <DIR>     " + TwoDigits((date >> 5) & 15) + "/" +
                    TwoDigits(date & 31) + "/" + TwoDigits(1980 + (date >> 9)) + "     ";
            break;
        }
        case kAnsiKind: line += name + " " + kilobytes + " Kb   ANSI-FILE    "; break;
        case kEpsKind: line += name + " " + kilobytes + " Kb   EPS-FILE     "; break;
        default:
            // Any other kind is shown as width x height x colour label; an unlisted depth leaves
            // the line ending at the last "x".
            line += name + " " + kilobytes + " Kb  " + NumToStr(entry.Width, 4, ' ') + "x" +
                    NumToStr(entry.Height, 4, ' ') + "x" + ColourLabel(entry.Depth);
            break;
    }
    return line;
}

void DrawEntry(uint16_t index, uint16_t screen_column, bool highlighted) {
    const FileEntry& entry = FileCatalogue.Entries[index];
    const uint8_t saved = GetAttribute();
    char marker = ' ';
    // Later rules override earlier ones: a tagged file is red even when highlighted.
    if (IsMonochrome()) HighlightOff();
    if (highlighted) {
        SetBackground(kGreen);
        if (IsMonochrome()) {
            HighlightOn();
        } else {
            SetTextColor(kWhite);
        }
    }
    // Unviewable entries turn light gray, which overrides the highlight's white.
    if (entry.Viewable == 0 && !IsMonochrome()) SetTextColor(kLightGray);
    if (entry.Tagged == 1 && entry.Kind != kDirectoryKind) {
        if (IsMonochrome()) {
            // Monochrome cannot show red, so a tagged file is marked with '+' in the marker column
            // instead.
            marker = '+';
        } else {
            SetTextColor(kRed);
        }
    }
    // Directories are always light green; the tag rule above skips them.
    if (entry.Kind == kDirectoryKind && !IsMonochrome()) SetTextColor(kLightGreen);

    const int width = WindowWidth();
    // Spreads the spare width over the columns: an 80-column window gives 2 columns of 40, and x
    // comes out as 2 and 42.
    const int column_width = width / (width / kListColumnWidth);
    const int x = column_width * screen_column + (column_width - kListColumnWidth) / 2 + 2;
    WriteAt(static_cast<uint8_t>(x), entry.Row, EntryLine(index, marker));
    // Restores the caller's attribute so that the colours chosen here do not leak.
    SetAttribute(saved);
}

void DrawList(uint16_t screen_column, uint16_t cursor, uint16_t count, uint8_t rows) {
    // With no entries, the list rows are left as they are and not blanked.
    if (count == 0) return;
    const int columns = WindowWidth() / kListColumnWidth;
    // The page starts at the top of the cursor's column, moved back by screen_column columns; with
    // 15 rows, cursor 37 and screen_column 1, first is 30 - 15 = 15.
    const int first = (cursor / rows) * rows - screen_column * rows;
    // Stops at the last entry when the visible columns are not all full.
    const int last = std::min<int>(first + columns * rows, count);
    const std::string blank(WindowWidth(), ' ');
    for (uint8_t row = 1; row <= rows; ++row) WriteAt(1, row, blank);
    for (int index = first; index < last; ++index) {
        DrawEntry(static_cast<uint16_t>(index), static_cast<uint16_t>((index - first) / rows), false);
    }
}
