#pragma once
// The colours of a shown picture: the 16 palette registers for 16-colour modes (through the
// EGA colour model when the picture or the adapter needs it) and the colour registers.

#include <cstdint>

// Before loading, for a 16-colour mode: sets EgaRegisters (and NearestEga) for the entry.
void PrepareEgaRegisters(uint16_t entry);
// After every mode switch and every drawing.
void ProgramPalette(uint16_t entry);
