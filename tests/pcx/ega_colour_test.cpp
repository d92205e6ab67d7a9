// The EGA colour model and nearest-colour matching.

#include "pcx/ega_colour.h"

#include <gtest/gtest.h>

#include "pcx/codec_tables.h"
#include "pcx/pcx_header.h"

namespace {

TEST(EgaColourTest, RgbToEgaSetsPrimaryFromTheUpperAndSecondaryFromTheLowerLevelBit) {
    struct Case {
        uint8_t red, green, blue, code;
    };
    const Case cases[] = {
        {63, 63, 63, 63}, {42, 0, 0, 4}, {21, 21, 21, 56}, {0, 0, 0, 0},
        {0, 42, 0, 2},    {0, 0, 42, 1}, {0, 21, 0, 16},   {0, 0, 21, 8}, {42, 21, 0, 20},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(RgbToEga(c.red, c.green, c.blue), c.code) << int{c.red} << "," << int{c.green} << "," << int{c.blue};
    }
}

TEST(EgaColourTest, DistanceWeighsSecondaryBits32AndPrimaryBits16) {
    EXPECT_EQ(EgaDistance(4, 36), 1024);   // red 16 against red 48
    EXPECT_EQ(EgaDistance(0, 63), 6912);   // the largest
    EXPECT_EQ(EgaDistance(1, 2), 512);
    for (uint8_t a = 0; a < 64; ++a) {
        EXPECT_EQ(EgaDistance(a, a), 0);
        for (uint8_t b = 0; b < 64; ++b) ASSERT_EQ(EgaDistance(a, b), EgaDistance(b, a));
    }
}

TEST(EgaColourTest, StandardColoursMapToTheirOwnRegisterAndTiesKeepTheLowerIndex) {
    InitCodecTables();
    EgaRegisters = DefaultEgaRegisters;
    for (int i = 0; i < 48; ++i) Palette[i] = static_cast<uint8_t>(DefaultPalette16[i] >> 2);
    BuildNearestEga(16);
    for (uint8_t i = 0; i < 16; ++i) EXPECT_EQ(NearestEga[i], i);

    // Black is 256 away from both pure blue (code 1) and pure green (code 2).
    EgaRegisters.fill(63);
    EgaRegisters[2] = 2;
    EgaRegisters[7] = 1;
    Palette[0] = Palette[1] = Palette[2] = 0;
    NearestEga[1] = 99;
    BuildNearestEga(1);
    EXPECT_EQ(NearestEga[0], 2);
    EXPECT_EQ(NearestEga[1], 99) << "only `count` entries are built";
    EgaRegisters[2] = 1;
    EgaRegisters[7] = 2;
    BuildNearestEga(1);
    EXPECT_EQ(NearestEga[0], 2);
}

}  // namespace
