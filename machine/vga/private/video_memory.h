#pragma once
// The processor's view of video memory through A0000h-BFFFFh: the memory map the graphics
// controller selects, chain-4, odd/even and planar addressing, the write modes with the
// latches, set/reset, logical operation and bit mask, and the read modes.

#include <cstddef>
#include <cstdint>

#include "machine/vga/private/state.h"

namespace machine::vga {

uint8_t ReadVideoMemory(State& state, uint32_t linear);
void WriteVideoMemory(State& state, uint32_t linear, uint8_t value);
void ReadVideoBlock(State& state, uint32_t linear, uint8_t* destination, std::size_t length);
void WriteVideoBlock(State& state, uint32_t linear, const uint8_t* source, std::size_t length);

}  // namespace machine::vga
