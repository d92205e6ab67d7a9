#pragma once
// What the gray and black-and-white jobs must make of a picture, worked out from the rules
// on whole pictures (not row buffers): the gray level of every pixel, and the picture
// enlarged and dithered by error diffusion over a grid of all its levels.

#include <cstdint>
#include <vector>

#include "tests/support/rgb_picture.h"
#include "tools/pcx_corpus.h"

namespace colour_test {

// Levels 0 to 63, one per pixel, rows from the top.
struct LevelPicture {
    int width = 0;
    int height = 0;
    std::vector<uint8_t> levels;
};

// The gray levels of `picture` (of `bits` 4, 8 or 24) at gamma and contrast 100: a palette
// colour by its 6-bit components, a true colour by its 8-bit ones taken down to 6 bits;
// `invert` turns level g into 63 - g.
LevelPicture GrayLevelsOf(const pcx_corpus::Picture& picture, int bits, bool invert);

// The levels as a reader shows them under the gray ramp: level g as (4g, 4g, 4g).
test_support::RgbPicture ShownGray(const LevelPicture& levels);

// `levels` enlarged `factor` times by repeating pixels and rows, then dithered from the top
// row down, each row from left to right: 31 or less is black, the error goes to the
// neighbours by Floyd-Steinberg (type 1) or Burkes (type 2) weights in sixteenths, rounded up
// from 7/16, limited to 0..63, dropped at the left and right edges. Shown black and white.
test_support::RgbPicture DitheredReference(const LevelPicture& levels, int factor, int type);

}  // namespace colour_test
