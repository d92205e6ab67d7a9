#include "convert/bit_planes.h"

#include <algorithm>
#include <cassert>

#ifdef __SSE2__
#include <emmintrin.h>
#endif

#include "pcx/codec_buffers.h"

namespace {

// Transposes the 8 x 8 bit matrix in `rows` (row r in byte r, column c in bit c): afterwards
// byte c holds column c, row r in bit r. Three swaps of ever larger blocks across the diagonal.
uint64_t TransposeBits8x8(uint64_t rows) {
    uint64_t t = (rows ^ (rows >> 7)) & 0x00AA00AA00AA00AAull;
    rows ^= t ^ (t << 7);
    t = (rows ^ (rows >> 14)) & 0x0000CCCC0000CCCCull;
    rows ^= t ^ (t << 14);
    t = (rows ^ (rows >> 28)) & 0x00000000F0F0F0F0ull;
    rows ^= t ^ (t << 28);
    return rows;
}

// Builds the 8 planes of `plane_bytes` bytes of the 8 x plane_bytes byte pixels at `pixels`.
// Eight pixels at a time: pixel t goes to row 7 - t of a bit matrix, so that after the
// transposition byte b holds bit b of the eight pixels, the leftmost pixel in bit 7.
void SpreadBits(const uint8_t* pixels, uint32_t plane_bytes, uint8_t* planes) {
    uint32_t j = 0;
#ifdef __SSE2__
    // Sixteen pixels at once: the top bits of sixteen bytes are one movemask, and adding
    // the bytes to themselves brings the next bit up. Each group of eight is reversed first,
    // so that its leftmost pixel lands in bit 7.
    for (; j + 2 <= plane_bytes; j += 2) {
        __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(pixels + 8 * j));
        bytes = _mm_shufflehi_epi16(_mm_shufflelo_epi16(bytes, _MM_SHUFFLE(0, 1, 2, 3)), _MM_SHUFFLE(0, 1, 2, 3));
        bytes = _mm_or_si128(_mm_slli_epi16(bytes, 8), _mm_srli_epi16(bytes, 8));
        for (uint32_t b = 8; b-- > 0;) {
            const auto bits = static_cast<uint32_t>(_mm_movemask_epi8(bytes));
            planes[b * plane_bytes + j] = static_cast<uint8_t>(bits);
            planes[b * plane_bytes + j + 1] = static_cast<uint8_t>(bits >> 8);
            bytes = _mm_add_epi8(bytes, bytes);
        }
    }
#endif
    for (; j < plane_bytes; ++j) {
        const uint8_t* eight = pixels + 8 * j;
        // Written out, the load compiles to one byte-swapped 8-byte load.
        const uint64_t rows = uint64_t{eight[0]} << 56 | uint64_t{eight[1]} << 48 | uint64_t{eight[2]} << 40 |
                              uint64_t{eight[3]} << 32 | uint64_t{eight[4]} << 24 | uint64_t{eight[5]} << 16 |
                              uint64_t{eight[6]} << 8 | uint64_t{eight[7]};
        uint64_t columns = TransposeBits8x8(rows);
        uint8_t* plane = planes + j;
        for (uint32_t b = 0; b < 8; ++b, plane += plane_bytes, columns >>= 8) *plane = static_cast<uint8_t>(columns);
    }
}

}  // namespace

void BytesToBitPlanes([[maybe_unused]] uint16_t pixels, uint16_t plane_bytes) {
    assert(pixels <= 8u * plane_bytes && 8u * plane_bytes <= WorkLine.size());
    SpreadBits(DecodedLine.data(), plane_bytes, WorkLine.data());
    std::copy_n(WorkLine.begin(), 8u * plane_bytes, DecodedLine.begin());
}

void RgbToBitPlanes(uint16_t source_bytes, uint16_t plane_bytes) {
    assert(16u * plane_bytes <= WorkLine.size() && 8u * plane_bytes <= AuxLine.size());
    assert(2u * source_bytes + 8u * plane_bytes <= DecodedLine.size());
    SpreadBits(DecodedLine.data(), plane_bytes, WorkLine.data());
    SpreadBits(DecodedLine.data() + source_bytes, plane_bytes, WorkLine.data() + 8u * plane_bytes);
    SpreadBits(DecodedLine.data() + 2u * source_bytes, plane_bytes, AuxLine.data());
    std::copy_n(WorkLine.begin(), 16u * plane_bytes, DecodedLine.begin());
    std::copy_n(AuxLine.begin(), 8u * plane_bytes, DecodedLine.begin() + 16u * plane_bytes);
}

void ResizePlaneRows(uint16_t planes, uint16_t from_bytes, uint16_t to_bytes) {
    assert(uint32_t{planes} * to_bytes <= WorkLine.size());
    const uint16_t kept = std::min(from_bytes, to_bytes);
    for (uint32_t k = 0; k < planes; ++k) {
        uint8_t* row = WorkLine.data() + k * to_bytes;
        std::copy_n(DecodedLine.begin() + k * from_bytes, kept, row);
        std::fill(row + kept, row + to_bytes, uint8_t{0});
    }
    std::copy_n(WorkLine.begin(), uint32_t{planes} * to_bytes, DecodedLine.begin());
}
