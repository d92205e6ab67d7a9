#include "convert/byte_run1_encoder.h"

#include <algorithm>
#include <cassert>
#include <cstring>

#include "pcx/codec_buffers.h"

namespace {

constexpr uint32_t kMaxLiteral = 127;
constexpr uint32_t kMaxRepeat = 128;

constexpr uint64_t kEveryByte = 0x0101010101010101ull;

uint64_t Load8(const uint8_t* src) {
    uint64_t eight;
    std::memcpy(&eight, src, 8);
    return eight;
}

// Whether any of the 8 bytes of `eight` is 0.
bool HasZeroByte(uint64_t eight) { return ((eight - kEveryByte) & ~eight & (kEveryByte << 7)) != 0; }

// The length of the run of equal bytes at `src`, at most `most`: eight bytes at a time while
// all equal the first, then byte by byte.
uint32_t RunLength(const uint8_t* src, uint32_t most) {
    const uint64_t repeated = src[0] * kEveryByte;
    uint32_t length = 1;
    while (length + 8 <= most && Load8(src + length) == repeated) length += 8;
    while (length < most && src[length] == src[0]) ++length;
    return length;
}

// The length of the literal at `src`, at most `most` of the `left` bytes: it ends before the
// first byte that starts a run, that is, equals the byte after it. The last byte of the row
// starts no run. Eight bytes at a time while none equals its successor, then byte by byte.
uint32_t LiteralLength(const uint8_t* src, uint32_t left, uint32_t most) {
    uint32_t length = 1;
    while (length + 8 <= most && length + 9 <= left &&
           !HasZeroByte(Load8(src + length) ^ Load8(src + length + 1))) {
        length += 8;
    }
    while (length < most && (length + 1 == left || src[length] != src[length + 1])) ++length;
    return length;
}

// Compresses one plane row of `count` bytes to `out`; answers the bytes written. Two equal
// bytes already make a run.
uint32_t EncodeRow(const uint8_t* src, uint32_t count, uint8_t* out) {
    uint8_t* const start = out;
    for (uint32_t i = 0; i < count;) {
        const uint32_t left = count - i;
        const uint32_t repeat = RunLength(src + i, std::min(left, kMaxRepeat));
        if (repeat > 1) {
            *out++ = static_cast<uint8_t>(257 - repeat);
            *out++ = src[i];
            i += repeat;
            continue;
        }
        const uint32_t literal = LiteralLength(src + i, left, std::min(left, kMaxLiteral));
        *out++ = static_cast<uint8_t>(literal - 1);
        out = std::copy_n(src + i, literal, out);
        i += literal;
    }
    return static_cast<uint32_t>(out - start);
}

}  // namespace

uint32_t EncodeByteRun1(uint16_t plane_bytes, uint16_t planes) {
    // The worst case: one control byte for every 127 bytes of each plane row.
    assert(uint32_t{planes} * (plane_bytes + (plane_bytes + kMaxLiteral - 1) / kMaxLiteral) <= EncodedLineSize);
    uint32_t written = 0;
    for (uint32_t k = 0; k < planes; ++k) {
        written += EncodeRow(DecodedLine.data() + k * plane_bytes, plane_bytes, EncodedLine.bytes + written);
    }
    return written;
}
