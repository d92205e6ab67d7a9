/*
 * Thin wrappers over video BIOS interrupt 10h: cursor position and shape, video mode, scan lines,
 * the 8x8 font and the display page. Cursor calls address the active page, read from the BIOS data
 * area.
 */
#include "textui/video_bios_text.h"

#include "platform/interrupts.h"
#include "platform/memory.h"

namespace {

constexpr uint16_t kActivePageOffset = 0x62;  // BIOS data area byte

uint8_t ActivePage() { return platform::ReadByte({platform::kBiosDataSegment, kActivePageOffset}); }

}  // namespace

HardwareCursor GetHardwareCursor() {
    // Function 03h with BH set to the page returns the 0-based cursor column in DL and row in DH.
    const platform::Registers answer = platform::VideoBios(0x0300, uint16_t{ActivePage()} << 8);
    return {answer.dl(), answer.dh()};
}

void SetHardwareCursor(HardwareCursor cursor) {
    platform::VideoBios(0x0200, uint16_t{ActivePage()} << 8, 0,
              static_cast<uint16_t>(cursor.row << 8 | cursor.column));
}

CursorShape GetCursorShape() {
    const platform::Registers answer = platform::VideoBios(0x0300, uint16_t{ActivePage()} << 8);
    // The same function returns the cursor's start and end scan lines in CH and CL.
    return {answer.ch(), answer.cl()};
}

void SetCursorShape(CursorShape shape) {
    platform::VideoBios(0x0100, 0, static_cast<uint16_t>(shape.start << 8 | shape.end));
}

// Bit 7 of AL is masked off, as ReadScreenGeometry does.
uint8_t CurrentVideoMode() { return platform::VideoBios(0x0F00).al() & 0x7F; }

// AH 0 with the mode number in AL sets the mode.
void SetVideoModeNumber(uint8_t mode) { platform::VideoBios(mode); }

void SelectScanLines(int scan_lines) {
    // AH=12h BL=30h: AL 0 = 200, 1 = 350, 2 = 400 scan lines.
    const uint8_t code = scan_lines == 200 ? 0 : scan_lines == 350 ? 1 : 2;
    platform::VideoBios(static_cast<uint16_t>(0x1200 | code), 0x30);
}

// AX 1112h with BL 0 loads the 8x8 ROM font into font block 0.
void LoadFont8x8() { platform::VideoBios(0x1112, 0x0000); }

void SelectDisplayPage(uint8_t page) { platform::VideoBios(static_cast<uint16_t>(0x0500 | page)); }

bool EgaOrVgaPresent(bool& monochrome) {
    // AH=12h BL=10h: an EGA or VGA BIOS answers with BL other than 10h and BH = 1 for a
    // monochrome display.
    const platform::Registers answer = platform::VideoBios(0x1200, 0x0010);
    monochrome = answer.bh() == 1;
    return answer.bl() != 0x10;
}
