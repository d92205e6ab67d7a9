/*
 * Compresses one row of DecodedLine into WPG packets in EncodedLine in a single pass: a run of two
 * or more equal bytes becomes a run packet, and a lone byte joins the pending literal packet,
 * which is written before each run and at the end.
 */
#include "convert/wpg_rle.h"

#include <algorithm>
#include <cassert>

#include "pcx/codec_buffers.h"

namespace {

constexpr uint32_t kMaxLiterals = 125;
constexpr uint32_t kMaxRepeats = 126;
constexpr uint8_t kRunFlag = 128;

}  // namespace

uint16_t EncodeWpgRle(uint16_t n) {
    assert(n + n / kMaxLiterals + 1u <= EncodedLineSize);
    const uint8_t* src = DecodedLine.data();
    uint8_t* out = EncodedLine.bytes;
    uint32_t written = 0;
    uint32_t literal_start = 0;  // where the literal bytes not yet written begin in src
    uint32_t literals = 0;
    auto flush_literals = [&] {
        if (literals == 0) return;
        out[written++] = static_cast<uint8_t>(literals);
        std::copy_n(src + literal_start, literals, out + written);
        written += literals;
        literals = 0;
    };
    uint32_t i = 0;
    while (i < n) {
        uint32_t repeats = 1;
        while (i + repeats < n && src[i + repeats] == src[i] && repeats < kMaxRepeats) ++repeats;
        // A literal packet holds at most 125 bytes, so the 126th lone byte in a row starts a new
        // packet.
        if (repeats > 1 || literals >= kMaxLiterals) flush_literals();
        if (repeats > 1) {
            // For the bytes A A A B, this writes 131 and A; the final flush then writes 1 and B.
            out[written++] = static_cast<uint8_t>(kRunFlag + repeats);
            out[written++] = src[i];
            i += repeats;
        } else {
            if (literals == 0) literal_start = i;
            ++literals;
            ++i;
        }
    }
    flush_literals();
    return static_cast<uint16_t>(written);
}
