/*
 * Resets gamma, contrast, inversion, size and orientation in GlobalSettings, then loops on a menu
 * whose items edit a number within a range or toggle a flag, redrawing the values before each
 * choice. The loop ends when the menu answers 1, which accepts, or 0, after which DitherType,
 * ExpandFactor, EpsSize, Gamma and Contrast are zeroed so that callers see the cancel.
 */
#include "colour/tone_settings_dialog.h"

#include <vector>

#include "textui/edit_number.h"
#include "textui/global_settings.h"
#include "textui/menu.h"
#include "textui/screen.h"
#include "textui/text_strings.h"
#include "textui/window_table.h"

uint8_t DitherType = 0;
uint16_t ExpandFactor = 0;

namespace {

constexpr uint8_t kValueColour = 15;
constexpr uint8_t kValueColumn = 27;
constexpr uint8_t kSizeColumn = 26;

// Each item's number is also its window row, so the same constant serves as the menu choice and as
// the row for WriteAt and EditSetting.
enum Item : uint8_t { kAccept = 1, kGamma = 2, kContrast = 3, kInvert = 4, kSize = 5, kOrientation = 6 };

// A number field at (column, row) of `digits` digits, asked for again until the value lies
// in low..high; Esc keeps `value`.
void EditSetting(uint8_t column, uint8_t row, uint8_t digits, uint16_t low, uint16_t high, uint16_t& value) {
    // Blanks the field first so that digits of the old value do not stay beside shorter input.
    WriteAt(column, row, std::string(digits, ' '));
    SetTextColor(kValueColour);
    for (;;) {
        bool cancelled = false;
        const int32_t number = EditNumber(column, row, digits, cancelled);
        if (cancelled) return;
        // Input out of range is wiped and asked for again: a gamma of 10 repeats the loop, while
        // 20 is stored.
        if (number >= low && number <= high) {
            value = static_cast<uint16_t>(number);
            return;
        }
        WriteAt(column, row, std::string(digits, ' '));
    }
}

void WriteValues(bool full) {
    SetTextColor(kValueColour);
    WriteAt(kValueColumn, kGamma, NumToStr(GlobalSettings.Gamma, 3, ' '));
    WriteAt(kValueColumn, kContrast, NumToStr(GlobalSettings.Contrast, 3, ' '));
    // The trailing spaces make each text as long as its alternative, so the shorter one fully
    // covers the longer one.
    WriteAt(kValueColumn, kInvert, GlobalSettings.InvertOutput ? "YES" : "NO ");
    if (full) {
        WriteAt(kSizeColumn, kSize, NumToStr(GlobalSettings.EpsSize, 4, ' '));
        WriteAt(kValueColumn, kOrientation, GlobalSettings.EpsLandscape ? "Landscape" : "Portrait ");
    }
}

}  // namespace

void ToneSettingsDialog(const std::string& title, bool full) {
    GlobalSettings.EpsSize = 100;
    GlobalSettings.EpsLandscape = false;
    GlobalSettings.Gamma = 100;
    GlobalSettings.Contrast = 100;
    GlobalSettings.InvertOutput = false;

    std::vector<MenuItem> items = {
        {title, 2, 1},
        {" Set GAMMA (20-500)    ", 2, 2},
        {" Set CONTRAST (50-1000)", 2, 3},
        {" Invert output file    ", 2, 4},
    };
    if (full) {
        items.push_back({" Set SIZE (20-1000)    ", 2, 5});
        items.push_back({" Orientation           ", 2, 6});
    }
    TextWindow& window = WindowTable[kToneSettingsWindow];
    // Fits the window to the items: four items give Top + 3, and six give Top + 5.
    window.Bottom = static_cast<uint8_t>(window.Top + items.size() - 1);
    OpenWindow(window);
    const uint8_t text_colour = window.TextColor;

    uint8_t current = kAccept;
    do {
        WriteValues(full);
        SetTextColor(text_colour);
        current = MenuChoose(items, current, true);
        switch (current) {
            case kGamma: EditSetting(kValueColumn, kGamma, 3, 20, 500, GlobalSettings.Gamma); break;
            case kContrast: EditSetting(kValueColumn, kContrast, 4, 50, 1000, GlobalSettings.Contrast); break;
            case kInvert: GlobalSettings.InvertOutput = !GlobalSettings.InvertOutput; break;
            case kSize: EditSetting(kValueColumn, kSize, 4, 20, 1000, GlobalSettings.EpsSize); break;
            case kOrientation: GlobalSettings.EpsLandscape = !GlobalSettings.EpsLandscape; break;
            default: break;
        }
        // Restores the window's colour, since writing the values switches to colour 15.
        SetTextColor(text_colour);
    } while (current > kAccept);

    if (current == 0) {
        DitherType = 0;
        ExpandFactor = 0;
        GlobalSettings.EpsSize = 0;
        GlobalSettings.Gamma = 0;
        GlobalSettings.Contrast = 0;
    }
    CloseWindow();
}
