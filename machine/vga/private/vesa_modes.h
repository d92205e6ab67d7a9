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
    uint8_t colour_bits;    // 4, 8, 15, 16, 24
    uint8_t storage_bits = 0;  // bits a pixel takes in memory; 0: the adapter's own for the colour bits
    uint16_t pitch = 0;        // bytes a line; 0: the width's natural pitch
};

// The modes of the standard VESA BIOS; a family with a BIOS of its own may list others.
std::span<const VesaMode> StandardVesaModes();
// The mode `number` of this adapter's VESA BIOS, or nullptr.
const VesaMode* FindVesaMode(const State& state, uint16_t number);

// Bits a pixel of `mode` occupies in video memory on this adapter.
int StorageBits(const State& state, const VesaMode& mode);
int BytesPerScanLine(const State& state, const VesaMode& mode);
// The mode fits this adapter's video memory.
bool VesaModeFits(const State& state, const VesaMode& mode);

}  // namespace machine::vga
