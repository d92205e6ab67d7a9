#pragma once
// The colour reduction written out plainly from its rules, over a whole picture held in
// memory, for the tests to compare the job's files with: no code of the program is used.

#include <array>
#include <cstdint>
#include <vector>

#include "tests/support/rgb_picture.h"

namespace reduce_reference {

using Colour = std::array<uint8_t, 3>;

// The standard EGA colours in 8-bit units, as a screen shows them (brown is colour 6).
inline constexpr std::array<Colour, 16> kEgaColours = {{
    {0, 0, 0},     {0, 0, 170},    {0, 170, 0},    {0, 170, 170},  {170, 0, 0},    {170, 0, 170},
    {170, 85, 0},  {170, 170, 170}, {85, 85, 85},  {85, 85, 255},  {85, 255, 85},  {85, 255, 255},
    {255, 85, 85}, {255, 85, 255},  {255, 255, 85}, {255, 255, 255},
}};

// Entry i of the 256-colour ramp: 3 bits of red, 3 of green, 2 of blue.
Colour RampColour(int index);

// The EGA colour nearest to the 2-bit levels of red, green and blue: a component weighs 32
// for level 1 (its one-third bit), 16 for level 2 (its two-thirds bit), 48 for level 3, and the
// distance is the sum of the squared differences of the weights; the lower index wins a tie.
int NearestEga(int red_level, int green_level, int blue_level);

// The palette indices of `source` reduced to `bits` (4 or 8) by `method` (1 remap, 2
// Floyd-Steinberg, 3 Burkes), rows from the top, each from the left.
std::vector<uint8_t> ReducedIndices(const test_support::RgbPicture& source, int bits, int method);

// The picture of `indices` in the target palette of `bits`.
test_support::RgbPicture Shown(const std::vector<uint8_t>& indices, int width, int height, int bits);

}  // namespace reduce_reference
