#include "pcx/line_decoder.h"

#include <algorithm>
#include <bit>
#include <cassert>
#include <cstddef>
#include <cstring>

#ifdef __SSE2__
#include <emmintrin.h>
#endif

#include "pcx/codec_buffers.h"

namespace {

// The most bytes one call may consume: ending one byte short of a whole half keeps the
// caller's test (pos went down) true whenever the call moved into the other half.
constexpr uint32_t kMaxConsumed = RingHalfSize - 1;

// Encoded bytes are examined a chunk at a time: sixteen with SSE2, else eight in a word.
#ifdef __SSE2__
constexpr uint32_t kChunk = 16;

// How many data bytes (below 192) the chunk at `bytes` starts with, kChunk when all are.
uint32_t LeadingDataBytes(const uint8_t* bytes) {
    const __m128i chunk = _mm_loadu_si128(reinterpret_cast<const __m128i*>(bytes));
    const __m128i top_bits = _mm_set1_epi8(static_cast<char>(0xC0));
    const auto counts = static_cast<uint32_t>(_mm_movemask_epi8(_mm_cmpeq_epi8(_mm_and_si128(chunk, top_bits), top_bits)));
    return counts == 0 ? kChunk : static_cast<uint32_t>(std::countr_zero(counts));
}

// When the chunk at `bytes` is counts of one, each with its value, stores the values at `out`.
bool StoreCountsOfOne(const uint8_t* bytes, uint8_t* out) {
    const __m128i chunk = _mm_loadu_si128(reinterpret_cast<const __m128i*>(bytes));
    const __m128i counts = _mm_cmpeq_epi8(chunk, _mm_set1_epi16(0x00C1));
    if ((_mm_movemask_epi8(counts) & 0x5555) != 0x5555) return false;
    _mm_storel_epi64(reinterpret_cast<__m128i*>(out), _mm_packus_epi16(_mm_srli_epi16(chunk, 8), chunk));
    return true;
}
#else
constexpr uint32_t kChunk = 8;

// The eight bytes at `bytes`, the first in the lowest bits.
uint64_t LoadLittleEndian64(const uint8_t* bytes) {
    uint64_t eight;
    std::memcpy(&eight, bytes, 8);
    if constexpr (std::endian::native == std::endian::big) eight = __builtin_bswap64(eight);
    return eight;
}

// How many data bytes (below 192) the chunk at `bytes` starts with, kChunk when all are: a
// count has its top two bits set.
uint32_t LeadingDataBytes(const uint8_t* bytes) {
    const uint64_t eight = LoadLittleEndian64(bytes);
    const uint64_t counts = eight & (eight << 1) & 0x8080808080808080ull;
    return counts == 0 ? kChunk : static_cast<uint32_t>(std::countr_zero(counts)) / 8;
}

// When the chunk at `bytes` is counts of one, each with its value, stores the values at `out`.
bool StoreCountsOfOne(const uint8_t* bytes, uint8_t* out) {
    const uint64_t eight = LoadLittleEndian64(bytes);
    if ((eight & 0x00FF00FF00FF00FFull) != 0x00C100C100C100C1ull) return false;
    for (int i = 0; i < 4; ++i) out[i] = static_cast<uint8_t>(eight >> (16 * i + 8));
    return true;
}
#endif

RingHalves CodecRing() { return {{RingBuffer[0].bytes, RingBuffer[1].bytes}}; }

void DecodeIntoLine(uint8_t which, uint16_t& pos, uint32_t needed) {
    DecodeRuns(CodecRing(), which, pos, needed, DecodedLine.data(), DecodedLine.size());
}

// Clears every bit past the width in each of `planes` bit planes of `bytes_per_line` bytes
// from DecodedLine[0] on: padding pixels of a plane are no pixels of the picture. A plane too
// short for the width keeps all its bits.
void ClearBitsPastWidth(uint32_t planes, uint16_t bytes_per_line, uint16_t width) {
    const uint32_t pixel_bytes = (uint32_t{width} + 7) / 8;
    if (pixel_bytes > bytes_per_line || planes * bytes_per_line > DecodedLine.size()) return;
    const unsigned used_bits = width % 8;
    for (uint32_t plane = 0; plane < planes; ++plane) {
        uint8_t* bytes = DecodedLine.data() + plane * bytes_per_line;
        if (used_bits != 0) bytes[pixel_bytes - 1] &= static_cast<uint8_t>(0xFF00u >> used_bits);
        std::fill(bytes + pixel_bytes, bytes + bytes_per_line, uint8_t{0});
    }
}

}  // namespace

void DecodeRuns(RingHalves ring, uint8_t which, uint16_t& pos, uint32_t needed, uint8_t* out,
                uint32_t capacity) {
    assert(pos < RingHalfSize && which < 2);
    needed = std::min(needed, capacity);
    const uint8_t* source = ring.half[which];
    uint32_t index = pos;
    uint32_t consumed = 0;
    uint32_t stored = 0;
    auto store_run = [&](uint8_t count_byte, uint8_t value) {
        // A count of one is how a single byte of 192 or more is stored: the common case, and
        // stored is below needed, so below capacity.
        if (count_byte == 0xC1) {
            out[stored++] = value;
            return;
        }
        // Short runs as two fixed 8-byte stores rather than a call. The bytes stored past the
        // run lie below needed, so the decoding goes on to store them again.
        const uint32_t count_bits = count_byte & 0x3F;
        if (count_bits <= 16 && stored + 16 <= needed) {
            const uint64_t eight = value * 0x0101010101010101ull;
            std::memcpy(out + stored, &eight, 8);
            std::memcpy(out + stored + 8, &eight, 8);
            stored += count_bits;
            return;
        }
        const uint32_t count = std::min(count_bits, capacity - stored);
        std::memset(out + stored, value, count);
        stored += count;
    };
    while (stored < needed && consumed < kMaxConsumed) {
        // Within a half, and while a count's value byte is surely in the same half, no byte
        // needs the test for the end of the half.
        const uint32_t span = std::min(RingHalfSize - index, kMaxConsumed - consumed);
        if (span >= 2) {
            const uint8_t* next = source + index;
            const uint8_t* const last = next + span - 1;
            while (next < last && stored < needed) {
                // A chunk at once where it lies before the last byte (so that a count in it
                // has its value in the span) and the line has room for a chunk.
                const bool chunk_fits = last - next >= std::ptrdiff_t{kChunk} && needed - stored >= kChunk;
                const uint8_t byte = *next;
                if (byte < 0xC0) {
                    if (!chunk_fits) {
                        out[stored++] = byte;
                        ++next;
                        continue;
                    }
                    // The data bytes up to the first count: the whole chunk stored, the bytes
                    // past the data stored again by what follows.
                    const uint32_t data = LeadingDataBytes(next);
                    std::memcpy(out + stored, next, kChunk);
                    next += data;
                    stored += data;
                } else if (byte == 0xC1 && chunk_fits && StoreCountsOfOne(next, out + stored)) {
                    // Bytes of 192 or more in a row, each stored as a count of one.
                    next += kChunk;
                    stored += kChunk / 2;
                } else {
                    store_run(byte, next[1]);
                    next += 2;
                }
            }
            const uint32_t taken = static_cast<uint32_t>(next - (source + index));
            consumed += taken;
            index += taken;
            if (index == RingHalfSize) {
                index = 0;
                which ^= 1;
                source = ring.half[which];
            }
            continue;
        }
        // The last byte of a half (or of what one call may consume): its value byte, if it
        // is a count, is the first byte of the other half.
        auto next_byte = [&]() {
            const uint8_t byte = source[index];
            ++consumed;
            if (++index == RingHalfSize) {
                index = 0;
                which ^= 1;
                source = ring.half[which];
            }
            return byte;
        };
        const uint8_t byte = next_byte();
        if (byte < 0xC0) {
            out[stored++] = byte;
        } else if (consumed < kMaxConsumed) {
            store_run(byte, next_byte());
        }
    }
    if (stored < needed) std::memset(out + stored, 0, needed - stored);
    pos = static_cast<uint16_t>(index);
}

void DecodeMonoLine(uint8_t which, uint16_t& pos, uint16_t bytes_per_line, uint16_t width) {
    DecodeIntoLine(which, pos, bytes_per_line);
    ClearBitsPastWidth(1, bytes_per_line, width);
}

void DecodePlanarLine(uint8_t which, uint16_t& pos, uint16_t bytes_per_line, uint16_t width) {
    DecodeIntoLine(which, pos, 4u * bytes_per_line);
    ClearBitsPastWidth(4, bytes_per_line, width);
}

void DecodeIndexedLine(uint8_t which, uint16_t& pos, uint16_t bytes_per_line) {
    DecodeIntoLine(which, pos, bytes_per_line);
}

void DecodeRgbLine(uint8_t which, uint16_t& pos, uint16_t bytes_per_line) {
    DecodeIntoLine(which, pos, 3u * bytes_per_line);
}
