#include "convert/byte_run1_encoder.h"

#include <algorithm>
#include <cassert>

#include "pcx/codec_buffers.h"

namespace {

constexpr uint32_t kMaxLiteral = 127;
constexpr uint32_t kMaxRepeat = 128;

// Compresses one plane row of `count` bytes to `out`; answers the bytes written.
uint32_t EncodeRow(const uint8_t* src, uint32_t count, uint8_t* out) {
    uint8_t* const start = out;
    uint32_t literal_start = 0;
    uint32_t literal = 0;
    const auto flush_literal = [&] {
        if (literal == 0) return;
        *out++ = static_cast<uint8_t>(literal - 1);
        out = std::copy_n(src + literal_start, literal, out);
        literal = 0;
    };
    for (uint32_t i = 0; i < count;) {
        uint32_t repeat = 1;
        while (i + repeat < count && src[i + repeat] == src[i] && repeat < kMaxRepeat) ++repeat;
        // Two equal bytes already make a run.
        if (repeat > 1) {
            flush_literal();
            *out++ = static_cast<uint8_t>(257 - repeat);
            *out++ = src[i];
            i += repeat;
            continue;
        }
        if (literal == kMaxLiteral) flush_literal();
        if (literal == 0) literal_start = i;
        ++literal;
        ++i;
    }
    flush_literal();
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
