/*
 * Holds the browser's modal dialogs. Each opens its window from WindowTable, writes its text,
 * waits for a key or an edited value, stores an accepted answer in GlobalSettings and closes the
 * window before it returns. The ANSI settings dialog loops through MenuChoose, redrawing the
 * current values on every pass until Return is chosen.
 */
#include "shell/dialogs.h"

#include <array>
#include <vector>

#include "catalogue/file_catalogue.h"
#include "platform/dos.h"
#include "platform/memory.h"
#include "svga/svga_driver.h"
#include "textui/edit_number.h"
#include "textui/global_settings.h"
#include "textui/key_codes.h"
#include "textui/keyboard.h"
#include "textui/menu.h"
#include "textui/raw_keyboard.h"
#include "textui/screen.h"
#include "textui/speaker_and_clock.h"
#include "textui/text_strings.h"
#include "textui/window_table.h"
#include "viewer/video_modes.h"
#include "xms/xms.h"

namespace {

constexpr uint8_t kLightGreen = 10;
constexpr uint8_t kWhite = 15;

struct HelpLine {
    uint8_t row;
    const char* text;
    // Slots left unset hold null pointers, which HelpScreen skips.
    std::array<std::pair<const char*, uint8_t>, 3> keys;  // key names over the text, by column
};

const HelpLine kHelpLines[] = {
    {1, " USAGE: VIZMOR [/CHIPSET:number] [/AUTO] [/SKIPVESA] [/MONO] [files]", {{{"USAGE:", 2}}}},
    {2, "               [/PCXONLY]", {}},
    {4, " F1     Shows this help text.", {{{"F1", 2}}}},
    {5, " F2     Set video mode.", {{{"F2", 2}}}},
    {6, " F3     Converts tagged PCX-files to another file-format.", {{{"F3", 2}}}},
    {8, " F6     Print the marked file to a matrix-printer (if monochrome PCX).", {{{"F6", 2}}}},
    {9, " F7     Toggles autodetection of best videomode.", {{{"F7", 2}}}},
    {10, " F8     Start slideshow. A least 2 files must be tagged.", {{{"F8", 2}}}},
    {11, " F9     Rescan current directory for PCX/ANS files.", {{{"F9", 2}}}},
    {12, " F10    Change drive.", {{{"F10", 2}}}},
    {13, " +/-    Increase or decrease current videomode.", {{{"+/-", 2}}}},
    {14, " Enter  View current file. While viewing use Arrows, PgUp and PgDn to", {{{"Enter", 2}}}},
    {15, "        pan images around. Use + or - to increase or decrease ", {{{"+", 32}, {"-", 37}}}},
    {16, "        resolution.", {}},
    {17, " Space  Tag current file.      ESC or ALT+Q Quits VIZMOR",
     {{{"Space", 2}, {"ESC", 32}, {"ALT+Q", 39}}}},
    {18, " ALT+R  Rename current file.   ALT+X  Deletes all tagged files.", {{{"ALT+R", 2}, {"ALT+X", 32}}}},
    {19, " ALT+T  Tag all files.         ALT+D  Set delay in slide show.", {{{"ALT+T", 2}, {"ALT+D", 32}}}},
    {20, " ALT+U  Untag all files        ALT+I  Show system information.", {{{"ALT+U", 2}, {"ALT+I", 32}}}},
    {21, " ALT+A  Adjust ANSI settings.", {{{"ALT+A", 2}}}},
};

// An error box: its lines, a 3000 Hz tone for half a second, then Enter closes it.
void ErrorBox(int window, std::initializer_list<std::pair<uint8_t, const char*>> lines) {
    OpenWindow(WindowTable[window]);
    for (const auto& [row, text] : lines) WriteAt(1, row, text);
    Beep(3000, 500);
    // Only Enter closes the box.
    WaitForKey(kKeyEnter, kKeyEnter);
    CloseWindow();
}

std::string Decimal(int64_t value) { return NumToStr(static_cast<int32_t>(value), 1, '0'); }

// Asks for a number in the window until it lies in [low, high] or Esc ends the field.
bool EditNumberInRange(uint8_t column, uint8_t row, uint8_t digits, int32_t low, int32_t high,
                       int32_t& value) {
    // A value out of range is asked for again; only Esc gives up, leaving the stored setting
    // unchanged.
    for (;;) {
        bool cancelled = false;
        value = EditNumber(column, row, digits, cancelled);
        if (cancelled) return false;
        if (value >= low && value <= high) return true;
    }
}

}  // namespace

void HelpScreen() {
    OpenWindow(WindowTable[kHelpWindow]);
    // The whole text goes out in the normal attribute first; the key names are then written over
    // it in light green.
    for (const HelpLine& line : kHelpLines) WriteAt(1, line.row, line.text);
    const uint8_t saved = GetAttribute();
    SetTextColor(kLightGreen);
    for (const HelpLine& line : kHelpLines) {
        for (const auto& [name, column] : line.keys) {
            if (name != nullptr) WriteAt(column, line.row, name);
        }
    }
    SetAttribute(saved);
    // Typeahead is dropped so that a queued key cannot close the help at once; Enter or Esc closes
    // it.
    DiscardPendingKeys();
    WaitForKey(kKeyEnter, kKeyEsc);
    CloseWindow();
}

void VideoModeMenu() {
    const int count = VideoModeCount;
    // More than 18 modes use two columns of 22 cells; example: 25 modes give (25 + 1) / 2 = 13
    // rows, items 14-25 in column 24 on rows 1-12.
    const int menu_columns = count > 18 ? 2 : 1;
    const int rows = count > 18 ? (count + 1) / 2 : count;
    std::vector<MenuItem> items;
    for (int k = 1; k <= count; ++k) {
        MenuItem item = ModeMenu[k - 1];
        item.Column = static_cast<uint8_t>(k <= rows ? 2 : 24);
        item.Row = static_cast<uint8_t>(k <= rows ? k : k - rows);
        items.push_back(item);
    }
    TextWindow& window = WindowTable[kVideoModeMenuWindow];
    const int width = 22 * menu_columns;
    // The window is centred; on 80 columns and 25 rows a 44-wide, 13-row menu gets Left 18, Top 7,
    // Right 61 and Bottom 19.
    window.Left = static_cast<uint8_t>((ScreenColumns() - width) / 2);
    window.Top = static_cast<uint8_t>((ScreenRows() - rows) / 2 + 1);
    window.Right = static_cast<uint8_t>(window.Left + width - 1);
    window.Bottom = static_cast<uint8_t>(window.Top + rows - 1);
    OpenWindow(window);
    const uint8_t choice = MenuChoose(items, GlobalSettings.CurrentMode, true);
    // A choice of 0 keeps the current mode.
    if (choice != 0) GlobalSettings.CurrentMode = choice;
    CloseWindow();
}

void SystemInformation() {
    OpenWindow(WindowTable[kSystemInfoWindow]);
    const GlobalSettingsRecord& settings = GlobalSettings;
    const std::string cpu =
        settings.CpuType < settings.CpuNames.size() ? settings.CpuNames[settings.CpuType] : Decimal(settings.CpuType);
    WriteAt(1, 1, "  System CPU                : " + cpu);
    WriteAt(1, 2, "  Video adapter             : " + settings.AdapterName);
    // A value of 10240 KB or more is shown as N/A.
    WriteAt(1, 3, settings.AdapterMemoryKb < 10240
                      ? "  Video memory              : " + Decimal(settings.AdapterMemoryKb)
                      : std::string("  Video memory              : N/A"));
    WriteAt(1, 4, "  Free RAM (Kb)             : " + Decimal(platform::HeapFreeBytes() / 1024));
    WriteAt(1, 5, "  Free XMS (Kb)             : ");
    WriteAt(31, 5, XmsPresent ? NumToStr(XmsLargestFreeKb(), 1, ' ') : std::string("Not available."));
    uint64_t free_bytes = 0;
    // A failed free-space query is shown as 0.
    if (platform::DiskFreeBytes(TempDirDrive(), free_bytes) != platform::DosError::kNone) free_bytes = 0;
    WriteAt(1, 6, "  Temp diskspace (Kb)       : " + Decimal(static_cast<int64_t>(free_bytes / 1024)));
    WriteAt(1, 7, "  Files/Subdirs in this dir : " + Decimal(FileCatalogue.Count));
    WaitForKey(kKeyEnter, kKeyEsc);
    CloseWindow();
}

void SlideDelayDialog() {
    TextWindow& window = WindowTable[kDelayInputWindow];
    window.Title = " Enter delay period in slide show";
    OpenWindow(window);
    WriteAt(1, 1, " Enter delay in sec. (1-30) : ");
    int32_t seconds = 0;
    if (EditNumberInRange(31, 1, 3, 1, 30, seconds)) {
        // Stored in thousandths of a second: 5 becomes 5000.
        GlobalSettings.SlideDelay = static_cast<uint16_t>(seconds * 1000);
    }
    CloseWindow();
}

void AnsiSettingsDialog() {
    OpenWindow(WindowTable[kAnsiSettingsWindow]);
    const MenuItem items[] = {
        {"Delay when showing (0-1000) :", 2, 1},
        {"Screen height in lines      :", 2, 2},
        {"       Return                ", 2, 3},
    };
    static constexpr const char* kLines[] = {"25", "43", "50"};
    uint8_t current = 1;
    for (;;) {
        const uint8_t saved = GetAttribute();
        SetTextColor(kWhite);
        // AnsiDelay holds ten times the value shown: 250 entered is stored as 2500 and shown as
        // 250. The trailing space covers a digit left over from a longer value.
        WriteAt(32, 1, Decimal(GlobalSettings.AnsiDelay / 10) + " ");
        // The modulo keeps any stored value inside the three-entry table.
        WriteAt(32, 2, kLines[GlobalSettings.AnsiLines % 3]);
        SetAttribute(saved);
        current = MenuChoose(items, current, true);
        if (current == 1) {
            // The old value is blanked before the field is edited over it.
            WriteAt(32, 1, "    ");
            int32_t delay = 0;
            if (EditNumberInRange(32, 1, 4, 0, 1000, delay)) {
                GlobalSettings.AnsiDelay = static_cast<uint16_t>(delay * 10);
            }
        } else if (current == 2) {
            // Each choice steps 25, 43, 50 and back to 25.
            GlobalSettings.AnsiLines = static_cast<uint8_t>((GlobalSettings.AnsiLines + 1) % 3);
            // 50 lines need a VGA; an EGA steps 25, 43, 25.
            if (GlobalSettings.AnsiLines == 2 && GetChipset() <= 2) GlobalSettings.AnsiLines = 0;
        } else {
            // Return, or any answer other than 1 or 2, leaves the dialog.
            break;
        }
    }
    CloseWindow();
}

bool DeleteQuestion(uint16_t count, const std::string& name) {
    OpenWindow(WindowTable[kDeleteQuestionWindow]);
    // Appended rather than " " + Decimal(count): GCC 12 reports a false -Wrestrict there.
    std::string question(" ");
    // One file is named; more are counted, e.g. " 3 files will be deleted? (y/n)".
    question += count == 1 ? name : Decimal(count) + " files";
    question += " will be deleted? (y/n)";
    WriteAt(1, 1, question);
    const bool yes = ReadYes();
    CloseWindow();
    return yes;
}

void GraphicsFailureBox() { ErrorBox(kGraphicsFailureWindow, {{1, "  Press <Enter> : "}}); }

void DiskSpaceBox() {
    ErrorBox(kDiskErrorWindow, {{1, " Not enough free space on disk"},
                                {2, " to create the temporary file!"},
                                {4, "     Press <Enter> : "}});
}
