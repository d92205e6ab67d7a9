#pragma once
// What the adapter sends to the monitor, decoded from its registers alone, as the card's
// display hardware does: text or graphics and the pixel format (graphics controller,
// sequencer, attribute controller, and the family's depth register or HiColor DAC), the
// visible size (CRT controller display ends and character height, with the family's
// overflow bits), the line pitch (CRTC offset) and the start address. A mode programmed
// through the registers alone shows the same as one the BIOS set.

#include <cstdint>

#include "machine/vga/private/state.h"

namespace machine::vga {

struct ScanOut {
    Format format = Format::kText;
    int width = 0;             // pixels, or columns in text
    int height = 0;            // pixels, or rows in text
    int pitch = 0;             // bytes from one row to the next (per plane when planar)
    uint32_t start = 0;        // first byte shown (character cell in text, plane byte when planar)
    int character_height = 16; // text: scan lines of a character row
    bool monochrome = false;   // text at B000h: the monochrome display
};

ScanOut DecodeScanOut(const State& state);

// The registers' codes for a pixel format, as DecodeScanOut reads them back: the VESA
// family's pixel format register, and a HiColor DAC's command register (bits 7-5: 101b
// 15-bit, 110b 16-bit, 111b 24-bit; 0 passes palette indices through).
uint8_t VesaPixelFormatCode(Format format);
uint8_t HiColorDacCommand(Format format);

// The extended display registers of the VESA family (CRT controller indices), which hold
// what the standard ones have no room for.
inline constexpr uint8_t kVesaOverflow = 0x1A;  // 0 display end bit 8, 1-2 offset bits 8-9, 4-6 start bits 16-18
inline constexpr uint8_t kVesaPixelFormat = 0x1B;  // 0 palette or planar, 1 15-bit, 2 16-bit, 3 24-bit, 4 32-bit

}  // namespace machine::vga
