#pragma once
// What the chip families' extended display registers have in common: a register whose code
// selects the pixel format of packed modes, and an overflow register holding the bits the
// standard CRT controller has no room for.

#include <cstdint>
#include <span>

#include "machine/vga/private/state.h"

namespace machine::vga {

// Display bits a family keeps beyond the standard registers.
struct Overflow {
    int display_end_bit8 = 0;  // horizontal display end, character clocks
    int offset_high = 0;       // offset bits 8 and up
    uint32_t start_high = 0;   // start address bits 16 and up
};

// The code a colour mode register holds for a pixel format.
struct FormatCode {
    Format format;
    uint8_t code;
};
// The format `code` selects; palette indices for a code of none of them.
Format FormatOfCode(std::span<const FormatCode> codes, uint32_t code);
// The code of `format`; 0 for a format of none of them (palette indices, planar, text).
uint8_t CodeOfFormat(std::span<const FormatCode> codes, Format format);

// An overflow register of the common layout: bit 0 the display end's bit 8, `offset_bits`
// bits from bit 1 the offset's bits 8 and up, `start_bits` bits from `start_first` the start
// address's bits 16 and up.
struct OverflowLayout {
    int offset_bits;
    int start_first;
    int start_bits;
};
Overflow DecodeOverflow(uint8_t bits, const OverflowLayout& layout);
// What a mode switch writes: the display end and offset of the mode, the start at 0.
uint8_t EncodeOverflow(int character_clocks, int offset, const OverflowLayout& layout);

}  // namespace machine::vga
