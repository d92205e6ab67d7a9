#pragma once
// The picture the front-end probe shows on "g": mode 13h, 320 x 200, in four quadrants of
// the default palette, red and blue above, green and yellow below.

#include <cstdint>

#include "tests/support/rgb_picture.h"

inline test_support::RgbPicture ProbePicture() {
    test_support::RgbPicture picture{320, 200, {}};
    picture.rgb.reserve(320 * 200 * 3);
    for (int y = 0; y < 200; ++y) {
        for (int x = 0; x < 320; ++x) {
            const uint32_t rgb = y < 100 ? (x < 160 ? 0xAA0000 : 0x0000AA) : (x < 160 ? 0x00AA00 : 0xFFFF55);
            picture.rgb.insert(picture.rgb.end(), {uint8_t(rgb >> 16), uint8_t(rgb >> 8), uint8_t(rgb)});
        }
    }
    return picture;
}
