#pragma once
// Between four bit planes (8 pixels per byte, leftmost pixel in bit 7, plane k holding bit k
// of each pixel) and one byte per pixel.

#include <cstdint>

// Spreads four planes of `plane_bytes` bytes each (one after another at `planes`) into
// 8 × plane_bytes byte pixels at `pixels`.
void SpreadPlanes(const uint8_t* planes, uint32_t plane_bytes, uint8_t* pixels);

// Gathers 8 × plane_bytes byte pixels into four planes of `plane_bytes` bytes each.
void GatherPlanes(const uint8_t* pixels, uint32_t plane_bytes, uint8_t* planes);
