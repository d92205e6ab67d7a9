/*
 * Rewrites the line in DecodedLine into another pixel layout: planes or one-bit lines to bytes,
 * indices to EGA planes or triples, RGB planes to 8-, 15-, 16- or 24-bit pixels. Each converter
 * builds in WorkLine or AuxLine, and CopyBack returns the result to the start of DecodedLine.
 * BytesToPlanes goes the other way, starting from WorkLine.
 */
#include "pcx/line_converters.h"

#include <algorithm>
#include <cassert>
#include <cstring>

#ifdef __SSE2__
#include <emmintrin.h>
#endif

#include "pcx/codec_buffers.h"
#include "pcx/ega_colour.h"
#include "pcx/pcx_header.h"
#include "pcx/pixel_planes.h"

namespace {

// Bytes in one bit plane, rounded up: 13 pixels need 2.
uint32_t PlaneBytesFor(uint32_t pixels) { return (pixels + 7) / 8; }

template <typename Buffer>
void CopyBack(const Buffer& scratch, uint32_t count) {
    std::copy_n(scratch.begin(), count, DecodedLine.begin());
}

// Pixel x of the three RGB planes of the decoded line.
struct RgbPlanes {
    explicit RgbPlanes(uint32_t bytes) : plane_bytes(bytes) { assert(3 * plane_bytes <= LineCapacity); }
    uint32_t plane_bytes;
    uint8_t Red(uint32_t x) const { return DecodedLine[x]; }
    uint8_t Green(uint32_t x) const { return DecodedLine[plane_bytes + x]; }
    uint8_t Blue(uint32_t x) const { return DecodedLine[2 * plane_bytes + x]; }
};

void StoreWord(uint32_t x, uint32_t word) {
    WorkLine[2 * x] = static_cast<uint8_t>(word);
    WorkLine[2 * x + 1] = static_cast<uint8_t>(word >> 8);
}

// Triples of the RGB planes built in `scratch` (red first, or blue first) and copied back.
void PlanesToTriples(std::array<uint8_t, LineCapacity>& scratch, uint16_t pixels, uint16_t plane_bytes,
                     bool blue_first) {
    assert(3u * plane_bytes <= LineCapacity && 3u * pixels <= scratch.size());
    // Plane pointers rather than a computed position in the triple keep the loop plain
    // stores at fixed offsets, which the compiler can vectorise.
    const uint8_t* const red = DecodedLine.data();
    const uint8_t* const green = red + plane_bytes;
    const uint8_t* const blue = green + plane_bytes;
    const uint8_t* const first = blue_first ? blue : red;
    const uint8_t* const third = blue_first ? red : blue;
    uint8_t* const triples = scratch.data();
    uint32_t x = 0;
#ifdef __SSE2__
    // Sixteen pixels at once: the planes' bytes interleaved into four-byte pixels (the fourth
    // byte 0), and each pair of those closed up into six bytes, stored with eight-byte stores
    // whose last two bytes the next store overwrites.
    const __m128i zero = _mm_setzero_si128();
    // store_four takes four pixels laid out as [first, green, third, 0]; the masks keep the low
    // three bytes of each 64-bit half and slide the next pixel's three bytes down beside them,
    // leaving six packed bytes per half.
    const __m128i low_three = _mm_set1_epi64x(0x0000000000FFFFFF);
    const __m128i next_three = _mm_set1_epi64x(0x0000FFFFFF000000);
    auto store_four = [&](uint8_t* out, __m128i four) {
        const __m128i closed = _mm_or_si128(_mm_and_si128(four, low_three),
                                            _mm_and_si128(_mm_srli_epi64(four, 8), next_three));
        _mm_storel_epi64(reinterpret_cast<__m128i*>(out), closed);
        // This store starts at out + 6, over the two spare bytes the first store left.
        _mm_storel_epi64(reinterpret_cast<__m128i*>(out + 6), _mm_srli_si128(closed, 8));
    };
    // A group's last store writes up to byte 3x + 49, two past its 48 bytes, so the group runs
    // only when 3(x + 16) + 2 fits in scratch; at x = 0 that is 50 bytes.
    for (; x + 16 <= pixels && 3 * (x + 16) + 2 <= scratch.size(); x += 16) {
        const __m128i one = _mm_loadu_si128(reinterpret_cast<const __m128i*>(first + x));
        const __m128i two = _mm_loadu_si128(reinterpret_cast<const __m128i*>(green + x));
        const __m128i three = _mm_loadu_si128(reinterpret_cast<const __m128i*>(third + x));
        // Pairing first with green and the third plane with zeros, then unpacking by 16 bits,
        // gives four-byte pixels in order: pixels 0 to 3 come first.
        const __m128i pairs_low = _mm_unpacklo_epi8(one, two);
        const __m128i pairs_high = _mm_unpackhi_epi8(one, two);
        const __m128i thirds_low = _mm_unpacklo_epi8(three, zero);
        const __m128i thirds_high = _mm_unpackhi_epi8(three, zero);
        uint8_t* out = triples + 3 * x;
        store_four(out, _mm_unpacklo_epi16(pairs_low, thirds_low));
        store_four(out + 12, _mm_unpackhi_epi16(pairs_low, thirds_low));
        store_four(out + 24, _mm_unpacklo_epi16(pairs_high, thirds_high));
        store_four(out + 36, _mm_unpackhi_epi16(pairs_high, thirds_high));
    }
#endif
    for (; x < pixels; ++x) {
        triples[3 * x] = first[x];
        triples[3 * x + 1] = green[x];
        triples[3 * x + 2] = third[x];
    }
    CopyBack(scratch, 3u * pixels);
}

}  // namespace

void PlanesToBytes(uint16_t plane_bytes) {
    assert(8u * plane_bytes <= WorkLine.size());
    SpreadPlanes(DecodedLine.data(), plane_bytes, WorkLine.data());
    CopyBack(WorkLine, 8u * plane_bytes);
}

void MonoToBytes(uint16_t pixels) {
    assert(pixels <= MaxPcxWidth);
    const uint32_t bytes = PlaneBytesFor(pixels);
    for (uint32_t i = 0; i < bytes; ++i) {
        // Bits are taken most significant first, one 0 or 1 byte per pixel; 13 pixels fill 16
        // entries, but only 13 are copied back.
        for (uint32_t bit = 0; bit < 8; ++bit) WorkLine[8 * i + bit] = (DecodedLine[i] >> (7 - bit)) & 1;
    }
    CopyBack(WorkLine, pixels);
}

void MonoToPlanes(uint16_t pixels) {
    assert(pixels <= MaxPcxWidth);
    std::fill_n(WorkLine.begin(), pixels, 0);
    const uint32_t bytes = PlaneBytesFor(pixels);
    for (uint32_t plane = 0; plane < 4; ++plane) {
        // The single plane goes into all four plane slots, so a set bit is set in every plane;
        // with 13 pixels, bytes 8 to 12 keep the zeros of the fill.
        std::copy_n(DecodedLine.begin(), bytes, WorkLine.begin() + plane * bytes);
    }
    CopyBack(WorkLine, std::max<uint32_t>(pixels, 4 * bytes));
}

void IndicesToEgaPlanes(uint16_t pixels) {
    assert(pixels <= MaxPcxWidth);
    // The padding pixels of the last byte become register 0.
    if (pixels % 8 != 0) std::fill_n(DecodedLine.begin() + pixels, 8, 0);
    for (uint32_t x = 0; x < pixels; ++x) DecodedLine[x] = NearestEga[DecodedLine[x]];
    GatherPlanes(DecodedLine.data(), PlaneBytesFor(pixels), WorkLine.data());
    // For 16 pixels this copies 11 bytes, of which the four planes take 8.
    CopyBack(WorkLine, (uint32_t{pixels} + 7) / 2);
}

void RgbTo332(uint16_t plane_bytes) {
    assert(3u * plane_bytes <= LineCapacity);
    const RgbPlanes rgb{plane_bytes};
    for (uint32_t x = 0; x < plane_bytes; ++x) {
        // Red keeps its top three bits in bits 7-5, green its top three in 4-2, blue its top two
        // in 1-0: red 255, green 0, blue 255 gives 227.
        WorkLine[x] = static_cast<uint8_t>((rgb.Red(x) & 224) | ((rgb.Green(x) & 224) >> 3) |
                                           ((rgb.Blue(x) & 192) >> 6));
    }
    CopyBack(WorkLine, plane_bytes);
}

void RgbTo555(uint16_t pixels, uint16_t plane_bytes) {
    const RgbPlanes rgb{plane_bytes};
    for (uint32_t x = 0; x < pixels; ++x) {
        // The top five bits of each component: red in bits 14-10, green in 9-5, blue in 4-0; white
        // gives 0x7FFF.
        StoreWord(x, ((uint32_t{rgb.Red(x)} << 7) & 31744) | ((uint32_t{rgb.Green(x)} << 2) & 992) |
                         (rgb.Blue(x) >> 3));
    }
    CopyBack(WorkLine, 3u * pixels);
}

void RgbTo565(uint16_t pixels, uint16_t plane_bytes) {
    const RgbPlanes rgb{plane_bytes};
    for (uint32_t x = 0; x < pixels; ++x) {
        // Red's top five bits go to 15-11, green's top six to 10-5, blue's top five to 4-0; white
        // gives 0xFFFF.
        StoreWord(x, ((uint32_t{rgb.Red(x)} & 248) << 8) | ((uint32_t{rgb.Green(x)} << 3) & 2016) |
                         (rgb.Blue(x) >> 3));
    }
    CopyBack(WorkLine, 3u * pixels);
}

void RgbToTriples(uint16_t pixels, uint16_t plane_bytes) {
    PlanesToTriples(AuxLine, pixels, plane_bytes, false);
}

void RgbToBgrTriples(uint16_t pixels, uint16_t plane_bytes) {
    // Blue first gives BGR order; this one builds in WorkLine, the RGB order in AuxLine.
    PlanesToTriples(WorkLine, pixels, plane_bytes, true);
}

void IndicesToTriples(uint16_t pixels) {
    assert(pixels <= MaxPcxWidth);
    for (uint32_t x = 0; x < pixels; ++x) {
        std::copy_n(Palette.begin() + 3 * DecodedLine[x], 3, AuxLine.begin() + 3 * x);
    }
    CopyBack(AuxLine, 3u * pixels);
}

void BytesToPlanes(uint16_t pixels) {
    assert(pixels <= MaxPcxWidth);
    // Pixel bytes in WorkLine, cut to four bits, are gathered into planes in DecodedLine, whose
    // first `pixels` bytes are then copied into WorkLine.
    for (uint32_t x = 0; x < pixels; ++x) WorkLine[x] &= 15;
    const uint32_t bytes = PlaneBytesFor(pixels);
    std::fill_n(DecodedLine.begin(), bytes, 0);
    GatherPlanes(WorkLine.data(), bytes, DecodedLine.data());
    std::copy_n(DecodedLine.begin(), pixels, WorkLine.begin());
}
