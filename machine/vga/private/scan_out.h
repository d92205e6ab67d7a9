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

}  // namespace machine::vga
