#pragma once
// What the monitor shows, read back from video memory and the registers alone.

#include "machine/vga/adapter.h"
#include "machine/vga/private/state.h"

namespace machine::vga {

TextSnapshot SnapshotTextOf(const State& state);
Frame RenderFrameOf(const State& state);

// A 6-bit DAC value as an 8-bit one.
inline uint8_t ExpandDac(uint8_t value) { return static_cast<uint8_t>((value << 2) | (value >> 4)); }

}  // namespace machine::vga
