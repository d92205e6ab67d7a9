/*
 * Merges four bit planes into packed 4-bit pixels: one byte from each plane gives four output
 * bytes, built in WorkLine and copied back.
 */
#include "convert/planes_to_nibbles.h"

#include <algorithm>

#include "pcx/codec_buffers.h"

void PlanesToNibbles(uint16_t plane_bytes) {
    const uint8_t* planes = DecodedLine.data();
    uint8_t* out = WorkLine.data();
    for (uint32_t i = 0; i < plane_bytes; ++i) {
        const uint8_t p0 = planes[i];
        const uint8_t p1 = planes[plane_bytes + i];
        const uint8_t p2 = planes[2u * plane_bytes + i];
        const uint8_t p3 = planes[3u * plane_bytes + i];
        for (int pair = 0; pair < 4; ++pair) {
            uint8_t nibbles[2];
            for (int half = 0; half < 2; ++half) {
                // Bit 7 is the leftmost pixel; pair 0 puts bits 7 and 6 in the high and low
                // nibble.
                const int bit = 7 - (2 * pair + half);
                nibbles[half] = static_cast<uint8_t>(((p0 >> bit) & 1) | (((p1 >> bit) & 1) << 1) |
                                                     (((p2 >> bit) & 1) << 2) | (((p3 >> bit) & 1) << 3));
            }
            *out++ = static_cast<uint8_t>(nibbles[0] << 4 | nibbles[1]);
        }
    }
    // In place, output at 4 x i would overwrite plane bytes still to be read.
    std::copy_n(WorkLine.begin(), 4u * plane_bytes, DecodedLine.begin());
}
