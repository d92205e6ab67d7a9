#pragma once
// Mapping one row of red-green-blue triples in WorkLine to indices of TargetPalette, with the
// colour error of each pixel spread to its neighbours or dropped.

#include <cstdint>

// The reduction methods of the method menu.
inline constexpr uint8_t kRemapColours = 1;
inline constexpr uint8_t kFloydSteinbergDither = 2;
inline constexpr uint8_t kBurkesDither = 3;

// Maps the `pixels` triples of WorkLine, left to right, to indices of TargetPalette (built for
// `bits` 4 or 8): 256 colours by cutting each component to 3, 3 and 2 bits, 16 colours through
// LevelToEga from the upper two bits of each. `method` 2 or 3 spreads each component's error
// into the pixels not yet mapped (WorkLine) and the next row (AuxLine). Index i overwrites
// WorkLine[i]; WorkLine[pixels] to WorkLine[pixels + 15] are cleared afterwards.
void MapRow(uint16_t pixels, uint8_t bits, uint8_t method);
