// The row work of the black-and-white job on the codec's line buffers: the threshold, the
// Floyd-Steinberg and Burkes shares with their limits and the edges that drop them, the
// packing of the bits, and the enlargement of a row of levels. The expected rows are worked
// out by hand from the dithering rules.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "colour/mono_dither.h"
#include "pcx/codec_buffers.h"
#include "tests/colour/gray_mono_reference.h"

namespace {

using Levels = std::vector<uint8_t>;

// Levels that mark bytes a row must not touch.
constexpr uint8_t kUntouched = 50;

struct DitherCase {
    std::string about;
    uint8_t type;
    Levels row;        // the levels of WorkLine
    Levels next;       // AuxLine before; its bytes after the row are kUntouched
    Levels packed;     // WorkLine after: the packed bits and the zero bytes after them
    Levels next_after; // AuxLine after, the untouched bytes included
};

TEST(DitherMonoRowTest, ThresholdSharesLimitsEdgesAndPacking) {
    const DitherCase cases[] = {
        {"31 is black: the error 31 gives 10 below; the shares right and left are dropped",
         kFloydSteinberg, {31}, {0, kUntouched}, {0x00, 0, 0, 0}, {10, kUntouched}},
        {"32 is white: 31 taken from below (10)", kFloydSteinberg, {32}, {40, kUntouched}, {0x80, 0, 0, 0},
         {30, kUntouched}},
        {"white: shares taken away down to 0 at most; the level 0 after it spreads nothing",
         kFloydSteinberg, {32, 5}, {3, 20, kUntouched}, {0x80, 0, 0, 0}, {0, 18, kUntouched}},
        {"black: shares added up to 63 at most", kFloydSteinberg, {31, 60}, {60, 62, kUntouched}, {0x40, 0, 0, 0},
         {63, 63, kUntouched}},
        {"Burkes: two to the right in the row, two either side below, cut at both edges", kBurkes,
         {31, 0, 0}, {0, 0, 0, kUntouched, kUntouched}, {0x00, 0, 0, 0}, {9, 7, 4, kUntouched, kUntouched}},
        {"Burkes: white and black pixels by turns", kBurkes, {40, 40, 40, 40}, {20, 20, 20, 20, kUntouched},
         {0xD0, 0, 0, 0}, {12, 13, 20, 17, kUntouched}},
        {"ten white pixels: two bytes of bits, the third from the cleared bytes, then two zeros",
         kFloydSteinberg, Levels(10, 63), Levels(10, 0), {0xFF, 0xC0, 0x00, 0x00, 0x00}, Levels(10, 0)},
        {"eight white pixels: one byte; the bytes after the row are cleared before packing", kBurkes,
         Levels(8, 63), Levels(8, 0), {0xFF, 0x00, 0x00, 0x00}, Levels(8, 0)},
    };
    for (const DitherCase& c : cases) {
        SCOPED_TRACE(c.about);
        // Stale bits after the row must not reach the packed bytes.
        std::fill(WorkLine.begin(), WorkLine.end(), 1);
        std::fill(AuxLine.begin(), AuxLine.end(), kUntouched);
        std::copy(c.row.begin(), c.row.end(), WorkLine.begin());
        std::copy(c.next.begin(), c.next.end(), AuxLine.begin());
        DitherMonoRow(static_cast<uint16_t>(c.row.size()), c.type);
        EXPECT_EQ(Levels(WorkLine.begin(), WorkLine.begin() + c.packed.size()), c.packed);
        EXPECT_EQ(Levels(AuxLine.begin(), AuxLine.begin() + c.next_after.size()), c.next_after);
    }
}

// Over the whole row the first-row starts of uniform rows, as they print: 31 starts black
// and 32 white, and the error then turns the next pixels the other way.
TEST(DitherMonoRowTest, UniformRowsAroundTheThreshold) {
    for (uint8_t type : {kFloydSteinberg, kBurkes}) {
        SCOPED_TRACE(static_cast<int>(type));
        for (uint8_t level : {31, 32}) {
            std::fill_n(WorkLine.begin(), 16, level);
            std::fill_n(AuxLine.begin(), 16, level);
            DitherMonoRow(16, type);
            const bool first_white = (WorkLine[0] & 0x80) != 0;
            EXPECT_EQ(first_white, level == 32);
            EXPECT_NE((WorkLine[0] & 0x40) != 0, first_white) << "the second pixel goes the other way";
        }
    }
}

// Rows as wide as the job makes them, dithered through the row buffers as the job does, come
// out as the pixel-by-pixel reference over the whole picture: levels at random, with runs of
// the extremes and of the threshold that drive the shares into their limits.
TEST(DitherMonoRowTest, WideRowsMatchTheWholePictureReference) {
    constexpr int kWidth = 3797, kHeight = 4;
    colour_test::LevelPicture picture{kWidth, kHeight, {}};
    uint32_t state = 2024;
    for (int i = 0; i < kWidth * kHeight; ++i) {
        state = state * 1103515245u + 12345u;
        const uint32_t pick = state >> 16;
        const int run = i / 37 % 5;  // runs of 37 pixels: random, 0, 63, 31, 32
        const uint8_t fixed[] = {0, 0, 63, 31, 32};
        picture.levels.push_back(run == 0 ? static_cast<uint8_t>(pick % 64) : fixed[run]);
    }
    for (const uint8_t type : {kFloydSteinberg, kBurkes}) {
        SCOPED_TRACE(static_cast<int>(type));
        const test_support::RgbPicture expected = colour_test::DitheredReference(picture, 1, type);
        std::copy_n(picture.levels.begin(), kWidth, AuxLine.begin());
        for (int y = 0; y < kHeight; ++y) {
            std::copy_n(AuxLine.begin(), kWidth, WorkLine.begin());
            // The shares below the last row land in whatever the next row holds.
            const auto next = picture.levels.begin() + std::min(y + 1, kHeight - 1) * kWidth;
            std::copy_n(next, kWidth, AuxLine.begin());
            DitherMonoRow(kWidth, type);
            for (int x = 0; x < kWidth; ++x) {
                const bool white = (WorkLine[x / 8] >> (7 - x % 8) & 1) != 0;
                ASSERT_EQ(white, expected.At(x, y)[0] == 255) << "pixel " << x << " of row " << y;
            }
        }
    }
}

TEST(ExpandGrayLineTest, RepeatsEveryLevelInPlace) {
    struct Case {
        uint16_t factor;
        Levels expected;
    };
    const Case cases[] = {
        {1, {1, 2, 3, 9}},
        {2, {1, 1, 2, 2, 3, 3, 9}},
        {3, {1, 1, 1, 2, 2, 2, 3, 3, 3, 9}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.factor);
        std::fill(GrayLine.begin(), GrayLine.end(), 9);
        GrayLine[0] = 1;
        GrayLine[1] = 2;
        GrayLine[2] = 3;
        ExpandGrayLine(3, c.factor);
        EXPECT_EQ(Levels(GrayLine.begin(), GrayLine.begin() + c.expected.size()), c.expected);
    }
}

TEST(ExpandGrayLineTest, TheWidestEnlargedRowFitsTheBuffer) {
    const uint16_t width = 1266;  // 3 x 1266 = 3798, below the limit of the job
    for (uint32_t i = 0; i < width; ++i) GrayLine[i] = static_cast<uint8_t>(i % 64);
    ExpandGrayLine(width, 3);
    for (uint32_t i = 0; i < 3u * width; ++i) ASSERT_EQ(GrayLine[i], (i / 3) % 64) << i;
}

}  // namespace
