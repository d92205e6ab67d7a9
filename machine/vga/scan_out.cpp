#include "machine/vga/private/scan_out.h"

#include <algorithm>

#include "machine/vga/private/chip_family.h"

namespace machine::vga {

namespace {

// Vertical display end + 1: the scan lines shown, bits 8 and 9 in the overflow register.
int ScanLines(const State& state) {
    const uint8_t overflow = state.crtc[0x07];
    const int end = state.crtc[0x12] | ((overflow & 0x02) << 7) | ((overflow & 0x40) << 3);
    return end + 1;
}

}  // namespace

ScanOut DecodeScanOut(const State& state) {
    ScanOut out;
    const ChipFamily& family = FamilyOf(state);
    const Overflow overflow = family.DisplayOverflow(state);
    const int character_clocks = state.crtc[0x01] + 1 + 256 * overflow.display_end_bit8;
    const int offset = state.crtc[0x13] + 256 * overflow.offset_high;
    const uint8_t max_scan_line = state.crtc[0x09];
    out.start = ((overflow.start_high << 16) | (state.crtc[0x0C] << 8) | state.crtc[0x0D]);

    if ((state.graphics[0x06] & 0x01) == 0) {
        out.format = Format::kText;
        out.character_height = (max_scan_line & 0x1F) + 1;
        out.width = character_clocks;
        out.height = ScanLines(state) / out.character_height;
        out.pitch = offset * 2;
        out.monochrome = ((state.graphics[0x06] >> 2) & 0x03) == 0x02;
        return out;
    }
    const int row_scan_lines = ((max_scan_line & 0x1F) + 1) * ((max_scan_line & 0x80) ? 2 : 1);
    out.height = ScanLines(state) / row_scan_lines;
    const bool packed = (state.attribute.value[0x10] & 0x40) != 0;
    if (!packed) {
        // Eight pixels a character clock, one bit of each plane; the offset counts words.
        out.format = Format::kPlanar4;
        out.width = character_clocks * 8;
        out.pitch = offset * 2;
        return out;
    }
    // Four pixels a character clock; the offset and the start count double words.
    out.format = family.PackedFormat(state);
    out.width = character_clocks * 4;
    out.pitch = offset * 8;
    out.start *= 4;
    return out;
}

}  // namespace machine::vga
