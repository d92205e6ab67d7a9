#pragma once
// The fixed palettes colours are reduced to: the 16 standard EGA colours, or a ramp of 256
// colours with 3 bits of red, 3 of green and 2 of blue. For 16 colours also the nearest EGA
// colour of every combination of 2-bit levels of red, green and blue.

#include <array>
#include <cstdint>

enum class ColourComponent : uint8_t { kRed, kGreen, kBlue };

// 256 red-green-blue entries in 8-bit units; only entries 0 to 15 are used for 16 colours.
extern std::array<uint8_t, 768> TargetPalette;
// Entry 16 x r + 4 x g + b (levels 0 to 3): the index (0 to 15) of the nearest standard EGA
// colour, the lower index winning a tie.
extern std::array<uint8_t, 64> LevelToEga;

// One component of an EGA colour code in 8-bit units: 170 for the primary bit plus 85 for
// the secondary bit, so 0, 85, 170 or 255.
uint8_t EgaComponent(uint8_t code, ColourComponent component);

// Fills TargetPalette for `bits` 4 (16 colours, and LevelToEga) or 8 (256 colours).
void BuildTargetPalette(uint8_t bits);
