#pragma once
// Four bit planes of a 16-colour line into pixels of 4 bits, two a byte: the row layout of
// the BMP, TIF and WPG writers.

#include <cstdint>

// Turns the four planes of `plane_bytes` bytes each at the start of DecodedLine into
// 8 x plane_bytes pixels, left pixel in the high nibble, 4 x plane_bytes bytes at the start
// of DecodedLine. Pixel value: plane 0 x 1 + plane 1 x 2 + plane 2 x 4 + plane 3 x 8, pixels
// of each plane byte from bit 7 down. Uses WorkLine as scratch.
void PlanesToNibbles(uint16_t plane_bytes);
