#pragma once
// The VESA modes the adapter's VESA BIOS offers, in the order it lists them.

#include <cstdint>
#include <span>

#include "machine/vga/private/state.h"

namespace machine::vga {

struct VesaMode {
    uint16_t number;
    uint16_t width;
    uint16_t height;
    uint8_t colour_bits;  // 4, 8, 15, 16, 24
};

std::span<const VesaMode> VesaModes();
const VesaMode* FindVesaMode(uint16_t number);

// Bits a pixel of `mode` occupies in video memory on this adapter.
int StorageBits(const State& state, const VesaMode& mode);
int BytesPerScanLine(const State& state, const VesaMode& mode);
// The mode fits this adapter's video memory.
bool VesaModeFits(const State& state, const VesaMode& mode);

}  // namespace machine::vga
