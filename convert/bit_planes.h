#pragma once
// Bit planes for interleaved bitmaps: a plane row holds one bit of every pixel, 8 pixels a
// byte, the leftmost pixel in bit 7; plane b holds bit b of the pixel values. The planes of
// one row lie one after another, `plane_bytes` apart, at the start of DecodedLine.

#include <cstdint>

// From the `pixels` byte pixels at the start of DecodedLine builds 8 planes of `plane_bytes`
// bytes. Pixels from `pixels` on are whatever the line holds there. Uses WorkLine as scratch.
void BytesToBitPlanes(uint16_t pixels, uint16_t plane_bytes);

// From the three colour planes of a decoded true-colour line (red at 0, green at
// `source_bytes`, blue at 2 x `source_bytes`) builds 24 planes of `plane_bytes` bytes: planes
// 0 to 7 bits 0 to 7 of red, 8 to 15 of green, 16 to 23 of blue. Uses WorkLine and AuxLine
// as scratch: 24 planes of the widest picture do not fit one line buffer.
void RgbToBitPlanes(uint16_t source_bytes, uint16_t plane_bytes);

// Gives each of the `planes` plane rows at the start of DecodedLine, now `from_bytes` apart,
// the length `to_bytes`: cut, or filled up with zero bytes. Uses WorkLine as scratch.
void ResizePlaneRows(uint16_t planes, uint16_t from_bytes, uint16_t to_bytes);
