#pragma once
// The row work of the black-and-white job: a row of gray levels (0 to 63) enlarged by
// repeating pixels, and dithered to one bit a pixel by error diffusion.

#include <cstdint>

// Dither types of the black-and-white job (DitherType).
inline constexpr uint8_t kFloydSteinberg = 1;
inline constexpr uint8_t kBurkes = 2;

// Enlarges the first w levels of GrayLine in place to w x f levels, each repeated f times
// (f = 1, 2 or 3).
void ExpandGrayLine(uint16_t w, uint16_t f);

// Dithers the n levels of WorkLine to black (level 31 or less) and white, spreading each
// pixel's error into the pixels after it in WorkLine and into the next row in AuxLine
// (Floyd-Steinberg or Burkes, shares that fall outside the row dropped), then packs the bits
// at the start of WorkLine, the first pixel in bit 7 and white as a set bit, followed by two
// zero bytes. The row's encoded length is (n + 7) div 8.
void DitherMonoRow(uint16_t n, uint8_t type);
