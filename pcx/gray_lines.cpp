#include "pcx/gray_lines.h"

#include <algorithm>
#include <array>
#include <cassert>

#ifdef __SSE2__
#include <emmintrin.h>
#endif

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
    // The weighted sum is a level of 0 to 255: what each level becomes is worked out once
    // for the line, so that a pixel costs the sum and one look-up.
    std::array<uint8_t, 256> shade;
    const uint32_t top = PaletteTop();
    for (uint32_t sum = 0; sum < shade.size(); ++sum) {
        uint32_t level = dac_range ? sum / 4 : sum;
        if (invert) level = top - level;
        shade[sum] = GrayTable[level & 0xFF];
    }
    const uint32_t n = pixels;
    const uint8_t* const red = DecodedLine.data();
    const uint8_t* const green = red + n;
    const uint8_t* const blue = green + n;
    uint32_t x = 0;
#ifdef __SSE2__
    // Mostly every level stays as it is (no tone settings, no inversion): then the levels
    // are the gray line.
    bool unchanged = true;
    for (uint32_t level = 0; level < shade.size(); ++level) unchanged = unchanged && shade[level] == level;
    // Sixteen weighted sums at once: in 16-bit lanes (at most 25500), divided by 100 as
    // (sum x 0x51EC) >> 21, which is exact for every such sum.
    const __m128i zero = _mm_setzero_si128();
    auto levels = [&](__m128i r, __m128i g, __m128i b) {
        const __m128i sum = _mm_add_epi16(_mm_add_epi16(_mm_mullo_epi16(r, _mm_set1_epi16(30)),
                                                        _mm_mullo_epi16(g, _mm_set1_epi16(59))),
                                          _mm_mullo_epi16(b, _mm_set1_epi16(11)));
        return _mm_srli_epi16(_mm_mulhi_epu16(sum, _mm_set1_epi16(0x51EC)), 5);
    };
    for (; x + 16 <= n; x += 16) {
        const __m128i r = _mm_loadu_si128(reinterpret_cast<const __m128i*>(red + x));
        const __m128i g = _mm_loadu_si128(reinterpret_cast<const __m128i*>(green + x));
        const __m128i b = _mm_loadu_si128(reinterpret_cast<const __m128i*>(blue + x));
        const __m128i low = levels(_mm_unpacklo_epi8(r, zero), _mm_unpacklo_epi8(g, zero), _mm_unpacklo_epi8(b, zero));
        const __m128i high = levels(_mm_unpackhi_epi8(r, zero), _mm_unpackhi_epi8(g, zero), _mm_unpackhi_epi8(b, zero));
        const __m128i sixteen_levels = _mm_packus_epi16(low, high);
        if (unchanged) {
            _mm_storeu_si128(reinterpret_cast<__m128i*>(GrayLine.data() + x), sixteen_levels);
            continue;
        }
        alignas(16) uint8_t sixteen[16];
        _mm_store_si128(reinterpret_cast<__m128i*>(sixteen), sixteen_levels);
        for (int i = 0; i < 16; ++i) GrayLine[x + i] = shade[sixteen[i]];
    }
#endif
    for (; x < n; ++x) GrayLine[x] = shade[(30 * red[x] + 59 * green[x] + 11 * blue[x]) / 100];
}
