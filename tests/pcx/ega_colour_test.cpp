// The EGA colour model and nearest-colour matching.

#include "pcx/ega_colour.h"

#include <gtest/gtest.h>

#include "pcx/codec_tables.h"
#include "pcx/pcx_header.h"

namespace {

// An EGA colour code's level of one component, 0 to 3: its primary bit counts two thirds
// of the full level, its secondary bit one third.
struct ComponentBits {
    int primary;
    int secondary;
};
constexpr ComponentBits kRed{4, 32}, kGreen{2, 16}, kBlue{1, 8};
int LevelOf(uint8_t code, ComponentBits bits) {
    return ((code & bits.primary) != 0 ? 2 : 0) + ((code & bits.secondary) != 0 ? 1 : 0);
}

// Every colour of 6-bit components: each component's level in the code is its quarter of
// the 0-63 range (0-15 none, 16-31 one third, 32-47 two thirds, 48-63 full).
TEST(EgaColourTest, RgbToEgaGivesEachComponentTheLevelOfItsQuarter) {
    for (int red = 0; red < 64; ++red) {
        for (int green = 0; green < 64; ++green) {
            for (int blue = 0; blue < 64; ++blue) {
                const uint8_t code = RgbToEga(uint8_t(red), uint8_t(green), uint8_t(blue));
                ASSERT_LT(code, 64);
                ASSERT_EQ(LevelOf(code, kRed), red / 16) << red << "," << green << "," << blue;
                ASSERT_EQ(LevelOf(code, kGreen), green / 16) << red << "," << green << "," << blue;
                ASSERT_EQ(LevelOf(code, kBlue), blue / 16) << red << "," << green << "," << blue;
            }
        }
    }
}

// Every pair of codes: a component weighs 16 for its primary bit and 32 for its secondary
// bit, and the distance is the sum of the squared differences of the three weights.
TEST(EgaColourTest, DistanceWeighsSecondaryBits32AndPrimaryBits16) {
    auto weight = [](uint8_t code, ComponentBits bits) {
        return ((code & bits.primary) != 0 ? 16 : 0) + ((code & bits.secondary) != 0 ? 32 : 0);
    };
    for (int a = 0; a < 64; ++a) {
        for (int b = 0; b < 64; ++b) {
            int expected = 0;
            for (ComponentBits bits : {kRed, kGreen, kBlue}) {
                const int difference = weight(uint8_t(a), bits) - weight(uint8_t(b), bits);
                expected += difference * difference;
            }
            ASSERT_EQ(EgaDistance(uint8_t(a), uint8_t(b)), expected) << a << " " << b;
        }
    }
    EXPECT_EQ(EgaDistance(4, 36), 1024);  // red 16 against red 48
    EXPECT_EQ(EgaDistance(0, 63), 6912);  // the largest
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
