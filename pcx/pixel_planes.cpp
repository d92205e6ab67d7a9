/*
 * Converts between four bit planes and one byte per pixel, in both directions. The two functions
 * undo each other for pixel values below 16, since GatherPlanes reads only bits 0 to 3 of each
 * pixel.
 */
#include "pcx/pixel_planes.h"

#include <cstring>

void SpreadPlanes(const uint8_t* planes, uint32_t plane_bytes, uint8_t* pixels) {
    // The pixels start at zero because each plane only ORs its own bit in. A zero plane byte adds
    // nothing, so it is skipped.
    std::memset(pixels, 0, 8 * plane_bytes);
    for (uint32_t plane = 0; plane < 4; ++plane) {
        const uint8_t* source = planes + plane * plane_bytes;
        const uint8_t plane_bit = static_cast<uint8_t>(1u << plane);
        for (uint32_t i = 0; i < plane_bytes; ++i) {
            const uint8_t byte = source[i];
            if (byte == 0) continue;
            for (uint32_t bit = 0; bit < 8; ++bit) {
                if (byte & (0x80u >> bit)) pixels[8 * i + bit] |= plane_bit;
            }
        }
    }
}

void GatherPlanes(const uint8_t* pixels, uint32_t plane_bytes, uint8_t* planes) {
    for (uint32_t plane = 0; plane < 4; ++plane) {
        for (uint32_t i = 0; i < plane_bytes; ++i) {
            const uint8_t* group = pixels + 8 * i;
            uint8_t byte = 0;
            for (uint32_t bit = 0; bit < 8; ++bit) byte |= static_cast<uint8_t>(((group[bit] >> plane) & 1) << (7 - bit));
            planes[plane * plane_bytes + i] = byte;
        }
    }
}
