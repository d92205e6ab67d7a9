#include "pcx/gray_lines.h"

#include <algorithm>
#include <cassert>

#include "pcx/codec_buffers.h"
#include "pcx/pcx_header.h"
#include "pcx/pixel_planes.h"

namespace {

uint8_t Toned(uint8_t level, bool invert) {
    return invert ? static_cast<uint8_t>(PaletteTop() - level) : level;
}

}  // namespace

void GrayFromPlanes(uint16_t plane_bytes, uint16_t pixels, bool invert) {
    assert(8u * plane_bytes <= GrayLine.size() && pixels <= 8u * plane_bytes);
    SpreadPlanes(DecodedLine.data(), plane_bytes, GrayLine.data());
    for (uint32_t x = 0; x < pixels; ++x) GrayLine[x] = Toned(GrayTable[GrayLine[x]], invert);
}

void GrayFromIndices(uint16_t pixels, bool invert) {
    for (uint32_t x = 0; x < pixels; ++x) DecodedLine[x] = Toned(GrayTable[DecodedLine[x]], invert);
    std::copy_n(DecodedLine.begin(), pixels, GrayLine.begin());
}

void GrayFromRgb(uint16_t pixels, bool dac_range, bool invert) {
    assert(3u * pixels <= LineCapacity);
    const uint32_t n = pixels;
    for (uint32_t x = 0; x < n; ++x) {
        const uint32_t red = DecodedLine[x], green = DecodedLine[n + x], blue = DecodedLine[2 * n + x];
        uint32_t level = (30 * red + 59 * green + 11 * blue) / 100;
        if (dac_range) level /= 4;
        if (invert) level = PaletteTop() - level;
        GrayLine[x] = GrayTable[level & 0xFF];
    }
}
