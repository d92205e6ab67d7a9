/*
 * Writes each byte of GrayLine as two hexadecimal digits into WorkLine: sixteen bytes a step by
 * nibble arithmetic under SSE2, the remainder through a compile-time table.
 */
#include "convert/hex_encode.h"

#include <array>
#include <cassert>
#include <cstring>

#ifdef __SSE2__
#include <emmintrin.h>
#endif

#include "pcx/codec_buffers.h"

namespace {

// The two digits of every byte value, the high nibble's first.
constexpr std::array<std::array<uint8_t, 2>, 256> kDigitPairs = [] {
    constexpr char kDigits[] = "0123456789ABCDEF";
    std::array<std::array<uint8_t, 2>, 256> pairs{};
    for (std::size_t byte = 0; byte < pairs.size(); ++byte) {
        pairs[byte] = {static_cast<uint8_t>(kDigits[byte >> 4]), static_cast<uint8_t>(kDigits[byte & 0x0F])};
    }
    return pairs;
}();

}  // namespace

void HexEncode(uint16_t n) {
    assert(2u * n <= WorkLine.size());
    uint32_t i = 0;
#ifdef __SSE2__
    // Sixteen bytes at once: each nibble becomes '0' + nibble, and 7 more from 10 on ('A').
    const __m128i low_nibble = _mm_set1_epi8(0x0F);
    auto digits = [](__m128i nibbles) {
        // Nibbles are 0 to 15, so the signed compare is exact; those above 9 gain 7 more, e.g. 12
        // gives 48 + 12 + 7 = 67, 'C'.
        const __m128i letters = _mm_and_si128(_mm_cmpgt_epi8(nibbles, _mm_set1_epi8(9)), _mm_set1_epi8('A' - '9' - 1));
        return _mm_add_epi8(_mm_add_epi8(nibbles, _mm_set1_epi8('0')), letters);
    };
    for (; i + 16 <= n; i += 16) {
        const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(GrayLine.data() + i));
        // The 16-bit shift brings in bits of the neighbouring byte; the mask removes them.
        const __m128i high = digits(_mm_and_si128(_mm_srli_epi16(bytes, 4), low_nibble));
        const __m128i low = digits(_mm_and_si128(bytes, low_nibble));
        // Interleaving puts each byte's high digit before its low one: byte i lands at 2i and 2i +
        // 1.
        _mm_storeu_si128(reinterpret_cast<__m128i*>(WorkLine.data() + 2 * i), _mm_unpacklo_epi8(high, low));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(WorkLine.data() + 2 * i + 16), _mm_unpackhi_epi8(high, low));
    }
#endif
    for (; i < n; ++i) std::memcpy(WorkLine.data() + 2 * i, kDigitPairs[GrayLine[i]].data(), 2);
}
