#include "colour/map_row.h"

#include <algorithm>
#include <array>

#include "colour/error_spread.h"
#include "colour/target_palette.h"
#include "pcx/codec_buffers.h"

namespace {

struct MappedPixel {
    uint8_t index;
    std::array<int16_t, 3> error;  // red, green, blue: the colour less its palette colour
};

// The 3-3-2 index; the errors are the bits cut off, never negative.
MappedPixel MapTo256(uint8_t red, uint8_t green, uint8_t blue) {
    return {static_cast<uint8_t>((red & 224) | ((green & 224) >> 3) | (blue >> 6)),
            {static_cast<int16_t>(red & 31), static_cast<int16_t>(green & 31), static_cast<int16_t>(blue & 63)}};
}

// The nearest EGA colour of the components' upper two bits; the errors are signed.
MappedPixel MapTo16(uint8_t red, uint8_t green, uint8_t blue) {
    const uint8_t index = LevelToEga[(red >> 6) * 16 + (green >> 6) * 4 + (blue >> 6)];
    const uint8_t* colour = &TargetPalette[3 * index];
    return {index,
            {static_cast<int16_t>(red - colour[0]), static_cast<int16_t>(green - colour[1]),
             static_cast<int16_t>(blue - colour[2])}};
}

}  // namespace

void MapRow(uint16_t pixels, uint8_t bits, uint8_t method) {
    for (uint16_t i = 0; i < pixels; ++i) {
        const uint16_t offset = static_cast<uint16_t>(3 * i);
        const uint8_t red = WorkLine[offset], green = WorkLine[offset + 1], blue = WorkLine[offset + 2];
        const MappedPixel mapped = bits == 8 ? MapTo256(red, green, blue) : MapTo16(red, green, blue);
        for (uint16_t component = 0; component < 3; ++component) {
            const auto at = static_cast<uint16_t>(offset + component);
            if (method == kFloydSteinbergDither) SpreadFloydSteinberg(at, mapped.error[component], pixels);
            if (method == kBurkesDither) SpreadBurkes(at, mapped.error[component], pixels);
        }
        // The triples of the pixels still to map lie further back: index i never reaches them.
        WorkLine[i] = mapped.index;
    }
    std::fill_n(WorkLine.begin() + pixels, 16, 0);
}
