// Gray levels of decoded lines, with and without inversion.

#include "pcx/gray_lines.h"

#include <gtest/gtest.h>

#include <vector>

#include "pcx/codec_buffers.h"
#include "pcx/pcx_header.h"

namespace {

using Bytes = std::vector<uint8_t>;

Bytes Gray(std::size_t count) { return Bytes(GrayLine.begin(), GrayLine.begin() + static_cast<std::ptrdiff_t>(count)); }

class GrayLinesTest : public ::testing::Test {
protected:
    // A table that tells looked-up levels from raw ones: level i gives i + 100.
    void SetUp() override {
        for (int i = 0; i < 256; ++i) GrayTable[i] = static_cast<uint8_t>(i + 100);
    }
};

TEST_F(GrayLinesTest, PlanesAndIndicesLookUpTheirLevelsAndInvertTheLookedUpLevel) {
    PaletteDacRange = false;
    // Pixel 0 colour 15, pixel 1 colour 1, the rest colour 0; 10 pixels of 2-byte planes.
    const Bytes planes = {0xC0, 0, 0x80, 0, 0x80, 0, 0x80, 0};
    for (bool invert : {false, true}) {
        SCOPED_TRACE(invert ? "inverted" : "plain");
        auto level = [&](int colour) { return static_cast<uint8_t>(invert ? 255 - (colour + 100) : colour + 100); };
        std::copy(planes.begin(), planes.end(), DecodedLine.begin());
        GrayFromPlanes(2, 10, invert);
        Bytes expected(10, level(0));
        expected[0] = level(15);
        expected[1] = level(1);
        EXPECT_EQ(Gray(10), expected);

        const Bytes indices = {0, 1, 155};
        std::copy(indices.begin(), indices.end(), DecodedLine.begin());
        GrayFromIndices(3, invert);
        EXPECT_EQ(Gray(3), (Bytes{level(0), level(1), level(155)}));
        EXPECT_EQ(Bytes(DecodedLine.begin(), DecodedLine.begin() + 3), Gray(3));
    }
}

TEST_F(GrayLinesTest, RgbInvertsTheWeightedLevelBeforeTheLookUp) {
    // Pixels black, white, pure green; planes 3 apart.
    const Bytes planes = {0, 255, 0, 0, 255, 200, 0, 255, 0};
    struct Case {
        bool dac_range, invert;
        Bytes expected;
    };
    const Case cases[] = {
        // Levels 0, 255 and 59 × 200 / 100 = 118 looked up (255 + 100 wraps to 99).
        {false, false, {100, 99, 218}},
        // Turned over in 8 bits: 255, 0 and 137.
        {false, true, {99, 100, 237}},
        // 6-bit levels 0, 63 and 118 / 4 = 29, then turned over: 63, 0, 34.
        {true, false, {100, 163, 129}},
        {true, true, {163, 100, 134}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "dac " << c.dac_range << " invert " << c.invert);
        PaletteDacRange = c.dac_range;
        std::copy(planes.begin(), planes.end(), DecodedLine.begin());
        GrayFromRgb(3, c.dac_range, c.invert);
        EXPECT_EQ(Gray(3), c.expected);
    }
}

// A line of 3801 pixels whose sums cover every level, the largest sums included: each pixel
// gets its own weighted level, for every setting.
TEST_F(GrayLinesTest, RgbGivesEveryPixelOfAWideLineItsWeightedLevel) {
    constexpr uint32_t kPixels = 3801;
    auto channel = [](uint32_t x, uint32_t step) { return static_cast<uint8_t>(x < 64 ? 255 - x % 4 : x * step); };
    for (uint32_t x = 0; x < kPixels; ++x) {
        DecodedLine[x] = channel(x, 7);
        DecodedLine[kPixels + x] = channel(x, 13);
        DecodedLine[2 * kPixels + x] = channel(x, 1);
    }
    // The table of the fixture, and one that keeps every level (no tone settings).
    for (const int added : {100, 0}) {
        for (int i = 0; i < 256; ++i) GrayTable[i] = static_cast<uint8_t>(i + added);
        for (const bool dac_range : {false, true}) {
            for (const bool invert : {false, true}) {
                SCOPED_TRACE(::testing::Message() << "table adds " << added << ", dac " << dac_range << " invert "
                                                  << invert);
                PaletteDacRange = dac_range;
                GrayFromRgb(kPixels, dac_range, invert);
                for (uint32_t x = 0; x < kPixels; ++x) {
                    uint32_t level = (30u * DecodedLine[x] + 59u * DecodedLine[kPixels + x] +
                                      11u * DecodedLine[2 * kPixels + x]) / 100;
                    if (dac_range) level /= 4;
                    if (invert) level = (dac_range ? 63u : 255u) - level;
                    ASSERT_EQ(GrayLine[x], GrayTable[level & 0xFF]) << "pixel " << x;
                }
            }
        }
    }
}

}  // namespace
