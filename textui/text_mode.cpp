/*
 * Records the text mode at start-up so that RestoreTextMode can return to it, and switches an EGA
 * or VGA between 25, 43 and 50 lines. InitScreen first resets the window state, the pending scan
 * code and the fine clock, then records the mode and finally reads /MONO from the arguments.
 */
#include "textui/text_mode.h"

#include <string>

#include "platform/dos.h"
#include "platform/ports.h"
#include "textui/raw_keyboard.h"
#include "textui/screen.h"
#include "textui/screen_geometry.h"
#include "textui/speaker_and_clock.h"
#include "textui/text_strings.h"
#include "textui/video_bios_text.h"

namespace {

uint8_t RecordedMode = 3;
uint8_t RecordedRows = 25;

// The graphics controller's miscellaneous register (index 6), bit 0: graphics mode.
bool AdapterInGraphicsMode() {
    platform::OutPort(0x3CE, 6);
    return (platform::InPort(0x3CF) & 0x01) != 0;
}

void SetLines(int rows) {
    SelectDisplayPage(0);
    bool monochrome = false;
    // Without an EGA or VGA the line count is left as it is.
    if (!EgaOrVgaPresent(monochrome)) return;
    // 43 lines use 350 scan lines and the 8x8 font; 50 lines use 400 and the 8x8 font; 25 lines
    // use 400 and the mode's own font.
    SelectScanLines(rows == 43 ? 350 : 400);
    SetVideoModeNumber(monochrome ? 7 : 3);
    if (rows != 25) LoadFont8x8();
}

}  // namespace

void InitScreen() {
    ResetScreenState();
    ClearPendingScanCode();
    StartFineClock();

    const uint8_t mode = CurrentVideoMode();
    RecordedMode = mode;
    RecordedRows = ReadScreenGeometry().rows;
    // Mode 7 is always kept; a mode below 3 or an adapter in graphics mode records 80x25 colour
    // text instead.
    if (mode != 7 && (mode < 3 || AdapterInGraphicsMode())) {
        RecordedMode = 3;
        RecordedRows = 25;
    }

    for (std::string argument : platform::ProgramArguments()) {
        // Upper-cased first, so /mono matches as well.
        UpCaseString(argument);
        if (argument == "/MONO") SetMonochrome(true);
    }
}

void RestoreTextMode() {
    // A mode other than 3 or 7 is set without changing scan lines or font.
    if (RecordedMode != 3 && RecordedMode != 7) {
        SetVideoModeNumber(RecordedMode);
        return;
    }
    switch (RecordedRows) {
        case 25:
            SelectScanLines(400);
            SetVideoModeNumber(RecordedMode);
            break;
        case 43:
            SelectScanLines(350);
            SetVideoModeNumber(RecordedMode);
            LoadFont8x8();
            break;
        case 50:
            SelectScanLines(400);
            SetVideoModeNumber(RecordedMode);
            LoadFont8x8();
            break;
        // Any other row count sets only the mode.
        default:
            SetVideoModeNumber(RecordedMode);
            break;
    }
}

void SetLines25() { SetLines(25); }
void SetLines43() { SetLines(43); }
void SetLines50() { SetLines(50); }

uint8_t StartTextMode() { return RecordedMode; }
uint8_t StartTextRows() { return RecordedRows; }
