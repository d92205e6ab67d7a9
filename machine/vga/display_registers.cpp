/*
 * Helpers the chip families share: they turn the pixel format codes of their own registers into a
 * Format and back, and pack or unpack the display overflow bits that an OverflowLayout describes.
 */
#include "machine/vga/private/display_registers.h"

#include "machine/vga/private/chip_family.h"

namespace machine::vga {

// A code not in the table counts as kPacked8, as Compaq's code 0 does.
Format FormatOfCode(std::span<const FormatCode> codes, uint32_t code) {
    for (const FormatCode& entry : codes) {
        if (entry.code == code) return entry.format;
    }
    return Format::kPacked8;
}

// A format not in the table gives code 0.
uint8_t CodeOfFormat(std::span<const FormatCode> codes, Format format) {
    for (const FormatCode& entry : codes) {
        if (entry.format == format) return entry.code;
    }
    return 0;
}

Overflow DecodeOverflow(uint8_t bits, const OverflowLayout& layout) {
    // The start field is read only when the layout has start bits, and is 0 otherwise.
    return {static_cast<int>(Bits(bits, 0, 1)), static_cast<int>(Bits(bits, 1, layout.offset_bits)),
            layout.start_bits == 0 ? 0 : Bits(bits, layout.start_first, layout.start_bits)};
}

uint8_t EncodeOverflow(int character_clocks, int offset, const OverflowLayout& layout) {
    // The display end is encoded as character_clocks minus 1, e.g. 1024 clocks gives 1023, whose
    // bit 8 lands in bit 0.
    return static_cast<uint8_t>(Bits(static_cast<uint32_t>(character_clocks - 1), 8, 1) |
                                Bits(static_cast<uint32_t>(offset), 8, layout.offset_bits) << 1);
}

}  // namespace machine::vga
