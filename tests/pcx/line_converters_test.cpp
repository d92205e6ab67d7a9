// Converters between line layouts.

#include "pcx/line_converters.h"

#include <gtest/gtest.h>

#include <numeric>
#include <vector>

#include "pcx/codec_buffers.h"
#include "pcx/ega_colour.h"
#include "pcx/pcx_header.h"

namespace {

using Bytes = std::vector<uint8_t>;

void SetDecoded(const Bytes& bytes) { std::copy(bytes.begin(), bytes.end(), DecodedLine.begin()); }
Bytes Decoded(std::size_t count) { return Bytes(DecodedLine.begin(), DecodedLine.begin() + static_cast<std::ptrdiff_t>(count)); }

// Three planes of `plane_bytes` bytes, pixel x being (red[x], green[x], blue[x]).
void SetRgbPlanes(const Bytes& red, const Bytes& green, const Bytes& blue, std::size_t plane_bytes) {
    DecodedLine.fill(0x5A);
    std::copy(red.begin(), red.end(), DecodedLine.begin());
    std::copy(green.begin(), green.end(), DecodedLine.begin() + static_cast<std::ptrdiff_t>(plane_bytes));
    std::copy(blue.begin(), blue.end(), DecodedLine.begin() + static_cast<std::ptrdiff_t>(2 * plane_bytes));
}

TEST(LineConvertersTest, BitPlanesSpreadToBytePixelsAndBack) {
    // Pixel 0 has all four bits, pixel 1 only bit 3, pixel 15 only bit 1.
    SetDecoded({0x80, 0x00, 0x80, 0x01, 0x80, 0x00, 0xC0, 0x00});
    PlanesToBytes(2);
    Bytes expected(16, 0);
    expected[0] = 15;
    expected[1] = 8;
    expected[15] = 2;
    EXPECT_EQ(Decoded(16), expected);

    // And back: pixels with high bits that BytesToPlanes cuts away.
    std::copy(expected.begin(), expected.end(), WorkLine.begin());
    WorkLine[0] = 0xFF;
    BytesToPlanes(16);
    EXPECT_EQ(Decoded(8), (Bytes{0x80, 0x00, 0x80, 0x01, 0x80, 0x00, 0xC0, 0x00}));
    EXPECT_EQ(WorkLine[0], 0x80) << "the planes are copied back into WorkLine";
}

TEST(LineConvertersTest, BlackAndWhiteBecomesBytePixelsOrFourEqualPlanes) {
    SetDecoded({0xA5, 0x80});
    MonoToBytes(9);
    EXPECT_EQ(Decoded(9), (Bytes{1, 0, 1, 0, 0, 1, 0, 1, 1}));

    SetDecoded({0xFF, 0xC0});
    MonoToPlanes(10);
    EXPECT_EQ(Decoded(8), (Bytes{0xFF, 0xC0, 0xFF, 0xC0, 0xFF, 0xC0, 0xFF, 0xC0}));
}

TEST(LineConvertersTest, IndicesBecomeEgaPlanesWithPaddingPixelsInRegisterZero) {
    std::iota(NearestEga.begin(), NearestEga.end(), 0);
    NearestEga[200] = 9;  // index 200 is nearest to register 9
    DecodedLine.fill(0xFF);
    SetDecoded({15, 1, 2, 3, 4, 5, 6, 7, 8, 200});
    IndicesToEgaPlanes(10);
    // Pixel bits, leftmost in bit 7: plane 0 holds pixels 0, 1, 3, 5, 7 and 9, plane 3 pixels 0, 8 and 9.
    EXPECT_EQ(Decoded(8), (Bytes{0xD5, 0x40, 0xB3, 0x00, 0x8F, 0x00, 0x80, 0xC0}));
}

TEST(LineConvertersTest, RgbPlanesBecomePackedPixelsWordsAndTriples) {
    SetRgbPlanes({255, 128, 8}, {255, 64, 4}, {255, 192, 8}, 3);
    RgbTo332(3);
    EXPECT_EQ(Decoded(3), (Bytes{255, 139, 0}));

    SetRgbPlanes({255, 8}, {255, 4}, {255, 8}, 2);
    RgbTo555(2, 2);
    EXPECT_EQ(Decoded(4), (Bytes{0xFF, 0x7F, 0x01, 0x04}));  // 32767, then 1025
    SetRgbPlanes({255, 8}, {255, 4}, {255, 8}, 2);
    RgbTo565(2, 2);
    EXPECT_EQ(Decoded(4), (Bytes{0xFF, 0xFF, 0x21, 0x08}));  // 65535, then 2081
}

TEST(LineConvertersTest, OddWidthsReadThePlanesBytesPerLineApart) {
    // 101 pixels with 102 bytes per plane: pixel x is (x, 100 + x, 200 - x) and each plane
    // ends with a padding byte.
    Bytes red(102, 0xEE), green(102, 0xEE), blue(102, 0xEE);
    for (uint8_t x = 0; x < 101; ++x) {
        red[x] = x;
        green[x] = static_cast<uint8_t>(100 + x);
        blue[x] = static_cast<uint8_t>(200 - x);
    }
    auto expect_pixels = [&](const char* what, int r, int g, int b, std::size_t size) {
        SCOPED_TRACE(what);
        for (uint8_t x = 0; x < 101; ++x) {
            const Bytes pixel = Decoded(size * (x + 1u));
            ASSERT_EQ(pixel[size * x + r], red[x]) << x;
            ASSERT_EQ(pixel[size * x + g], green[x]) << x;
            ASSERT_EQ(pixel[size * x + b], blue[x]) << x;
        }
    };
    SetRgbPlanes(red, green, blue, 102);
    RgbToTriples(101, 102);
    expect_pixels("triples", 0, 1, 2, 3);
    SetRgbPlanes(red, green, blue, 102);
    RgbToBgrTriples(101, 102);
    expect_pixels("blue-green-red triples", 2, 1, 0, 3);

    SetRgbPlanes(red, green, blue, 102);
    RgbTo565(101, 102);
    const Bytes words = Decoded(202);
    for (uint8_t x = 0; x < 101; ++x) {
        const unsigned word = words[2 * x] | words[2 * x + 1] << 8;
        ASSERT_EQ(word, ((red[x] & 248u) << 8) | ((green[x] << 3) & 2016u) | (blue[x] >> 3)) << int{x};
    }
}

// Widths from one pixel to the widest picture, whole groups of sixteen pixels and not, the
// planes padded or not: every pixel lands in its triple and nothing past the last triple
// counts.
TEST(LineConvertersTest, TriplesOfEveryWidthHoldEveryPixel) {
    const std::pair<uint16_t, uint16_t> sizes[] = {{1, 2}, {15, 16}, {16, 16}, {17, 18}, {33, 34},
                                                   {3792, 3792}, {3800, 3800}, {3801, 3802}};
    for (const auto& [pixels, plane_bytes] : sizes) {
        SCOPED_TRACE(testing::Message() << pixels << " pixels, planes of " << plane_bytes);
        Bytes red(plane_bytes), green(plane_bytes), blue(plane_bytes);
        for (uint32_t x = 0; x < plane_bytes; ++x) {
            red[x] = static_cast<uint8_t>(x * 7);
            green[x] = static_cast<uint8_t>(x ^ 0xA5);
            blue[x] = static_cast<uint8_t>(x / 3 + 11);
        }
        for (const bool blue_first : {false, true}) {
            SetRgbPlanes(red, green, blue, plane_bytes);
            if (blue_first) {
                RgbToBgrTriples(pixels, plane_bytes);
            } else {
                RgbToTriples(pixels, plane_bytes);
            }
            const Bytes triples = Decoded(3u * pixels);
            for (uint32_t x = 0; x < pixels; ++x) {
                const Bytes expected = blue_first ? Bytes{blue[x], green[x], red[x]} : Bytes{red[x], green[x], blue[x]};
                ASSERT_EQ(Bytes(triples.begin() + 3 * x, triples.begin() + 3 * x + 3), expected)
                    << (blue_first ? "blue first, " : "red first, ") << "pixel " << x;
            }
        }
    }
}

// Every level of every channel: pixel i is (i, i + 85, i + 170) modulo 256, and each packed
// field keeps the top bits of its level.
TEST(LineConvertersTest, PackedPixelsKeepTheTopBitsOfEveryLevel) {
    Bytes red(256), green(256), blue(256);
    for (int i = 0; i < 256; ++i) {
        red[i] = static_cast<uint8_t>(i);
        green[i] = static_cast<uint8_t>(i + 85);
        blue[i] = static_cast<uint8_t>(i + 170);
    }
    SetRgbPlanes(red, green, blue, 256);
    RgbTo332(256);
    for (int i = 0; i < 256; ++i) {
        ASSERT_EQ(DecodedLine[i], red[i] / 32 * 32 + green[i] / 32 * 4 + blue[i] / 64) << i;
    }
    struct Case {
        void (*convert)(uint16_t, uint16_t);
        int red_unit, green_unit, green_step;  // field value times unit; green level divided by step
    };
    for (const Case& c : {Case{RgbTo555, 1024, 32, 8}, Case{RgbTo565, 2048, 32, 4}}) {
        SetRgbPlanes(red, green, blue, 256);
        c.convert(256, 256);
        for (int i = 0; i < 256; ++i) {
            const int word = DecodedLine[2 * i] + 256 * DecodedLine[2 * i + 1];
            ASSERT_EQ(word, red[i] / 8 * c.red_unit + green[i] / c.green_step * c.green_unit + blue[i] / 8)
                << "pixel " << i << ", " << c.red_unit;
        }
    }
}

TEST(LineConvertersTest, IndicesBecomeTriplesFromThePalette) {
    for (int i = 0; i < 256; ++i) {
        Palette[3 * i] = static_cast<uint8_t>(i);
        Palette[3 * i + 1] = static_cast<uint8_t>(255 - i);
        Palette[3 * i + 2] = static_cast<uint8_t>(i / 2);
    }
    SetDecoded({0, 7, 255});
    IndicesToTriples(3);
    EXPECT_EQ(Decoded(9), (Bytes{0, 255, 0, 7, 248, 3, 255, 0, 127}));
}

}  // namespace
