#pragma once
// Error diffusion on the two row buffers of a colour reduction: WorkLine holds the row being
// mapped as red-green-blue triples, AuxLine the next row. The error of one component of one
// pixel is shared out to the same component of pixels to the right and of the next row.
// Each share is (weight x |error| + 7) div 16; a positive error is added with saturation at
// 255, a negative one subtracted with saturation at 0. Shares that would fall left of the
// first or right of the last of `pixels` pixels are dropped.

#include <cstdint>

// Floyd-Steinberg: 7 to the next pixel; 3, 5 and 1 below left, below and below right.
// `offset` is the component's byte in WorkLine (3 x pixel + 0, 1 or 2).
void SpreadFloydSteinberg(uint16_t offset, int16_t error, uint16_t pixels);

// Burkes: 4 and 2 to the next two pixels; 1, 2, 4, 2 and 1 to the five pixels below, from two
// left to two right.
void SpreadBurkes(uint16_t offset, int16_t error, uint16_t pixels);
