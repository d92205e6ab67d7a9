// Gamma and contrast curves for gray levels.

#include "pcx/tone_curves.h"

#include <gtest/gtest.h>

namespace {

TEST(ToneCurvesTest, GammaBendsTheMiddleAndKeepsBothEnds) {
    struct Case {
        uint8_t level;
        uint16_t gamma;
        bool dac_range;
        uint8_t expected;
    };
    const Case cases[] = {
        {0, 200, false, 0},    {255, 200, false, 255}, {64, 200, false, 128},  // 255 × √(64/255)
        {0, 20, true, 0},      {63, 20, true, 63},     {16, 50, true, 4},      // 63 × (16/63)²
        {128, 100, false, 128}, {200, 300, true, 63},  // above the 6-bit top: held at the top
    };
    for (const Case& c : cases) {
        EXPECT_EQ(GammaCurve(c.level, c.gamma, c.dac_range), c.expected)
            << "level " << int{c.level} << " gamma " << c.gamma << " dac " << c.dac_range;
    }
}

TEST(ToneCurvesTest, ContrastPushesFromOrPullsToTheMiddleAndHoldsTheTop) {
    struct Case {
        uint8_t level;
        uint16_t contrast;
        bool dac_range;
        uint8_t expected;
    };
    const Case cases[] = {
        {192, 200, false, 236},  // 128 × (1 + 0.5^0.25)
        {64, 200, false, 20},    // 128 × (1 - 0.5^0.25)
        {192, 50, false, 136},   // 128 × (1 + 0.5^4)
        {128, 1000, false, 128}, {0, 200, false, 0},
        {255, 200, false, 255},  // 256 would not fit the range
        {63, 200, true, 63},     // 64 would not fit the range
        {48, 200, true, 59},     // 32 × (1 + 0.5^0.25)
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ContrastCurve(c.level, c.contrast, c.dac_range), c.expected)
            << "level " << int{c.level} << " contrast " << c.contrast << " dac " << c.dac_range;
    }
}

}  // namespace
