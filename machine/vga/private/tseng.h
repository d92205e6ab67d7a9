#pragma once
// The Tseng ET3000 and ET4000 families: their BIOS modes and the HiColor calls of the
// ET4000 BIOS (10F0h sets a HiColor mode, 10F1h tells the DAC).

#include "machine/vga/private/state.h"
#include "platform/registers.h"

namespace machine::vga {

bool IsTsengFamily(const State& state);
// AH=00h for a mode of the chip's own; false when it has no such mode.
bool SetTsengMode(State& state, uint8_t mode, bool clear_memory);
// AX=10F0h and 10F1h; false for other functions.
bool TsengPaletteService(State& state, platform::Registers& registers);

}  // namespace machine::vga
