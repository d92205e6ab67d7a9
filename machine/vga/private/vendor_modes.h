#pragma once
// The BIOS modes of a chip family's own, as a table per family, and the switch that programs
// one of them through the registers (the family's overflow and depth registers included).

#include <cstdint>
#include <span>

#include "machine/vga/private/state.h"

namespace machine::vga {

struct VendorMode {
    uint16_t mode;
    Format format;
    uint16_t width;
    uint16_t height;
    uint16_t pitch = 0;  // bytes a line (a plane's line in planar modes); 0: the width's natural pitch
};

// Bytes from one line to the next of `mode`.
int PitchOf(const VendorMode& mode);
// The mode fits the adapter's video memory.
bool VendorModeFits(const State& state, const VendorMode& mode);
// Programs `entry` as mode number `number` (the table's own number unless the BIOS call
// sets it under another).
void ProgramVendorMode(State& state, const VendorMode& entry, uint16_t number, bool clear_memory);
// Sets `number` when it is a mode of `modes` that fits: false otherwise.
bool SetVendorMode(State& state, std::span<const VendorMode> modes, uint16_t number, bool clear_memory);

}  // namespace machine::vga
