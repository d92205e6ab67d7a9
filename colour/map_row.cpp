#include "colour/map_row.h"

#include <algorithm>
#include <array>

#ifdef __SSE2__
#include <emmintrin.h>
#endif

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

// (weight x error + 7) div 16.
constexpr uint32_t ShareOf(uint32_t weight, uint32_t error) { return (weight * error + 7) / 16; }

// The error of each component byte of a row of triples is the byte AND its mask here: the 3-3-2
// cut leaves 5, 5 and 6 bits.
constexpr auto kErrorMasks = [] {
    std::array<uint8_t, LineCapacity> masks{};
    for (std::size_t p = 0; p < masks.size(); ++p) masks[p] = p % 3 == 2 ? 63 : 31;
    return masks;
}();

uint8_t SaturatedSum(uint32_t byte, uint32_t share) { return static_cast<uint8_t>(std::min(byte + share, 255u)); }

// 256 colours by Floyd-Steinberg, in three passes over the row instead of one pixel at a time.
// The errors of the 3-3-2 cut are never negative, so every share is an addition saturating at
// 255, and the order in which a byte receives its shares does not change it. Only the 7/16
// to the right depends on the pixel before: the first pass carries it along the row, leaving
// each triple as it is when mapped. The second gives the next row its three shares of each
// component at once; the third writes the indices.
void MapRow256FloydSteinberg(uint32_t pixels) {
    uint8_t* const row = WorkLine.data();
    uint8_t* const below = AuxLine.data();
    const uint8_t* const mask = kErrorMasks.data();
    const uint32_t bytes = 3 * pixels;
    uint32_t red = row[0], green = row[1], blue = row[2];
    for (uint32_t p = 3; p < bytes; p += 3) {
        red = SaturatedSum(row[p], ShareOf(7, red & 31));
        green = SaturatedSum(row[p + 1], ShareOf(7, green & 31));
        blue = SaturatedSum(row[p + 2], ShareOf(7, blue & 63));
        row[p] = static_cast<uint8_t>(red);
        row[p + 1] = static_cast<uint8_t>(green);
        row[p + 2] = static_cast<uint8_t>(blue);
    }
    // Below pixel x: 1/16 of pixel x - 1, 5/16 of pixel x, 3/16 of pixel x + 1, the shares of
    // pixels outside the row dropped.
    auto share = [&](uint32_t weight, uint32_t p) { return ShareOf(weight, row[p] & mask[p]); };
    const uint32_t last = bytes - 3;
    for (uint32_t p = 0; p < std::min(3u, last); ++p) below[p] = SaturatedSum(below[p], share(5, p) + share(3, p + 3));
    uint32_t p = 3;
#ifdef __SSE2__
    // Sixteen bytes at once, in 16-bit lanes; packing them back to bytes saturates at 255.
    const __m128i zero = _mm_setzero_si128();
    auto eight_shares = [&](uint32_t from, __m128i weight) {
        const __m128i byte_errors = _mm_and_si128(_mm_loadl_epi64(reinterpret_cast<const __m128i*>(row + from)),
                                                  _mm_loadl_epi64(reinterpret_cast<const __m128i*>(mask + from)));
        const __m128i products = _mm_mullo_epi16(_mm_unpacklo_epi8(byte_errors, zero), weight);
        return _mm_srli_epi16(_mm_add_epi16(products, _mm_set1_epi16(7)), 4);
    };
    auto eight_below = [&](uint32_t at) {
        const __m128i bytes_below = _mm_unpacklo_epi8(_mm_loadl_epi64(reinterpret_cast<const __m128i*>(below + at)), zero);
        return _mm_add_epi16(_mm_add_epi16(bytes_below, eight_shares(at - 3, _mm_set1_epi16(1))),
                             _mm_add_epi16(eight_shares(at, _mm_set1_epi16(5)), eight_shares(at + 3, _mm_set1_epi16(3))));
    };
    for (; p + 16 <= last; p += 16) {
        _mm_storeu_si128(reinterpret_cast<__m128i*>(below + p), _mm_packus_epi16(eight_below(p), eight_below(p + 8)));
    }
#endif
    for (; p < last; ++p) {
        below[p] = SaturatedSum(below[p], share(1, p - 3) + share(5, p) + share(3, p + 3));
    }
    for (p = last; p < bytes; ++p) {
        below[p] = SaturatedSum(below[p], (pixels > 1 ? share(1, p - 3) : 0) + share(5, p));
    }
    for (uint32_t x = 0; x < pixels; ++x) {
        row[x] = MapTo256(row[3 * x], row[3 * x + 1], row[3 * x + 2]).index;
    }
}

}  // namespace

void MapRow(uint16_t pixels, uint8_t bits, uint8_t method) {
    if (bits == 8 && method == kFloydSteinbergDither) {
        MapRow256FloydSteinberg(pixels);
        std::fill_n(WorkLine.begin() + pixels, 16, 0);
        return;
    }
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
