#pragma once
// The 31 pre-built window descriptors every part of the program opens its pop-ups from,
// referred to by number (1 to 31).

#include <array>
#include <cassert>
#include <cstdint>

#include "textui/text_window.h"

inline constexpr int kWindowCount = 31;

// The windows by role.
enum WindowNumber : int {
    kBrowserFrameWindow = 1,
    kDeleteQuestionWindow = 2,
    kDiskErrorWindow = 3,
    kConvertMenuWindow = 4,
    kProgressWindow = 5,  // progress line of conversions and colour jobs
    kUnusedWindow6 = 6,
    kDitherTypeWindow = 7,
    kScaleWindow = 8,
    kDrivePromptWindow = 9,
    kHelpWindow = 10,
    kRenamePromptWindow = 11,
    kDelayInputWindow = 12,
    kLoadingInfoWindow = 13,
    kBackdropWindow = 14,
    kGraphicsFailureWindow = 15,
    kVideoModeMenuWindow = 16,
    kSlideRefusalWindow = 17,
    kSystemInfoWindow = 18,
    kPrintRefusalWindow = 19,
    kPrintProgressWindow = 20,
    kPrintSettingsWindow = 21,
    kPrinterErrorWindow = 22,
    kToneSettingsWindow = 23,
    kColourMenuWindow = 24,
    kReductionMenuWindow = 25,
    kQuitQuestionWindow = 26,
    kAnsiSettingsWindow = 27,
    kPrinterChoiceWindow = 28,
    kScanWindow = 29,
    kUnusedWindow30 = 30,
    kColourErrorWindow = 31,
};

struct WindowTableRecord {
    std::array<TextWindow, kWindowCount> windows;

    TextWindow& operator[](int number) {
        assert(number >= 1 && number <= kWindowCount);
        return windows[static_cast<std::size_t>(number - 1)];
    }
};

extern WindowTableRecord WindowTable;

// Centres window `number` on the current screen: an interior of width + 2 columns and
// height rows, the frame around it.
void CenterWindow(int number, uint8_t width, uint8_t height);

// Opens window 14, the blank backdrop, over the whole screen at its present size (which a
// change of text lines alters).
void OpenBackdropWindow();

// Fills all 31 descriptors (and reserves their room on the program's heap, where they
// count against the free memory the system information reports).
void BuildWindowTable();
