// Four bit planes into 4-bit pixels, two a byte: every pixel value in every position of a
// plane byte, against the pixels worked out bit by bit here.

#include "convert/planes_to_nibbles.h"

#include <gtest/gtest.h>

#include <vector>

#include "pcx/codec_buffers.h"

namespace {

TEST(PlanesToNibblesTest, EveryValueInEveryPixelPositionComesOutWithTheLeftPixelHigh) {
    // 16 plane bytes: pixel p of byte b (bit 7 - p) has the value (b + p) mod 16.
    constexpr uint16_t kPlaneBytes = 16;
    std::vector<int> pixels;
    for (int b = 0; b < kPlaneBytes; ++b) {
        for (int p = 0; p < 8; ++p) pixels.push_back((b + p) % 16);
    }
    DecodedLine.fill(0xEE);
    for (int plane = 0; plane < 4; ++plane) {
        for (int b = 0; b < kPlaneBytes; ++b) {
            uint8_t byte = 0;
            for (int p = 0; p < 8; ++p) byte |= static_cast<uint8_t>(((pixels[8 * b + p] >> plane) & 1) << (7 - p));
            DecodedLine[plane * kPlaneBytes + b] = byte;
        }
    }
    PlanesToNibbles(kPlaneBytes);
    for (std::size_t i = 0; i < pixels.size(); i += 2) {
        ASSERT_EQ(DecodedLine[i / 2], pixels[i] << 4 | pixels[i + 1]) << "pixels " << i << " and " << i + 1;
    }
}

}  // namespace
