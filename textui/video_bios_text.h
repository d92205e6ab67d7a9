#pragma once
// The few video BIOS text services the screen module uses (interrupt 10h), on the visible
// page the BIOS data area names.

#include <cstdint>

// The hardware cursor, 0-based as the BIOS reports it.
struct HardwareCursor {
    uint8_t column = 0;
    uint8_t row = 0;
};
HardwareCursor GetHardwareCursor();
void SetHardwareCursor(HardwareCursor cursor);

// The cursor shape: start and end scan lines; bit 5 of the start line hides the cursor.
struct CursorShape {
    uint8_t start = 0;
    uint8_t end = 0;
};
CursorShape GetCursorShape();
void SetCursorShape(CursorShape shape);

uint8_t CurrentVideoMode();  // without bit 7
void SetVideoModeNumber(uint8_t mode);
void SelectScanLines(int scan_lines);  // 200, 350 or 400 for the next mode set
void LoadFont8x8();                    // 43 or 50 lines out of a 350- or 400-line mode
void SelectDisplayPage(uint8_t page);
// The EGA information service: false without an EGA or VGA; `monochrome` tells whether the
// display attached is a monochrome one.
bool EgaOrVgaPresent(bool& monochrome);
