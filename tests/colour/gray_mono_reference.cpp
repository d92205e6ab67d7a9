/*
 * Works out the expected results from a corpus picture's RGB values alone. GrayLevelsOf maps each
 * pixel to a level from 0 to 63, and ShownGray turns those levels into the RGB a reader shows.
 * DitheredReference enlarges a level picture and diffuses the error over an int grid of the whole
 * picture, so shares carry into later rows without row buffers.
 */
#include "tests/colour/gray_mono_reference.h"

#include <algorithm>

namespace colour_test {

namespace {

struct Weight {
    int dx;
    int dy;
    int sixteenths;
};

// Both tables sum to 16 sixteenths and reach only the current row and the one below (dy 0 or 1).
const std::vector<Weight> kFloydSteinberg = {{1, 0, 7}, {-1, 1, 3}, {0, 1, 5}, {1, 1, 1}};
const std::vector<Weight> kBurkes = {{1, 0, 4}, {2, 0, 2}, {-2, 1, 1}, {-1, 1, 2},
                                     {0, 1, 4}, {1, 1, 2}, {2, 1, 1}};

}  // namespace

LevelPicture GrayLevelsOf(const pcx_corpus::Picture& picture, int bits, bool invert) {
    LevelPicture out{picture.width, picture.height, {}};
    // The test i + 2 < size drops a trailing incomplete triple.
    for (std::size_t i = 0; i + 2 < picture.rgb.size(); i += 3) {
        const int red = picture.rgb[i], green = picture.rgb[i + 1], blue = picture.rgb[i + 2];
        // True colour weighs the 8-bit components and then divides by 4. A palette colour divides
        // each component by 4 first. Gray 168 gives 42 either way, or 21 when inverted.
        const int level = bits == 24 ? (30 * red + 59 * green + 11 * blue) / 100 / 4
                                     : (30 * (red / 4) + 59 * (green / 4) + 11 * (blue / 4)) / 100;
        out.levels.push_back(static_cast<uint8_t>(invert ? 63 - level : level));
    }
    return out;
}

test_support::RgbPicture ShownGray(const LevelPicture& levels) {
    return test_support::GeneratedPicture(levels.width, levels.height, [&](int x, int y) {
        // At most 4 x 63 = 252, so the value fits a byte.
        const auto shown = static_cast<uint8_t>(4 * levels.levels[static_cast<std::size_t>(y) * levels.width + x]);
        return std::array<uint8_t, 3>{shown, shown, shown};
    });
}

test_support::RgbPicture DitheredReference(const LevelPicture& levels, int factor, int type) {
    const int width = levels.width * factor, height = levels.height * factor;
    std::vector<int> grid(static_cast<std::size_t>(width) * height);
    for (int y = 0; y < height; ++y) {
        // Each enlarged pixel takes its source at (x / factor, y / factor). With factor 2, x 0 and
        // 1 both read source pixel 0.
        for (int x = 0; x < width; ++x) grid[y * width + x] = levels.levels[(y / factor) * levels.width + x / factor];
    }
    std::vector<bool> white(grid.size());
    const std::vector<Weight>& weights = type == 1 ? kFloydSteinberg : kBurkes;
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            const int level = grid[y * width + x];
            const bool is_white = level >= 32;
            white[y * width + x] = is_white;
            // The error is the distance to the extreme chosen. White takes shares away from the
            // neighbours and black adds them.
            const int error = is_white ? 63 - level : level;
            for (const Weight& w : weights) {
                const int tx = x + w.dx, ty = y + w.dy;
                // dy is never negative, so only the sides and the bottom are checked. A share that
                // falls outside the grid is dropped rather than wrapped.
                if (tx < 0 || tx >= width || ty >= height) continue;
                int& target = grid[ty * width + tx];
                // Shares round up from 7/16. An error of 31 with weight 5 gives (155 + 7) / 16 =
                // 10.
                const int share = (w.sixteenths * error + 7) / 16;
                target = is_white ? std::max(0, target - share) : std::min(63, target + share);
            }
        }
    }
    return test_support::GeneratedPicture(width, height, [&](int x, int y) {
        const uint8_t shown = white[y * width + x] ? 255 : 0;
        return std::array<uint8_t, 3>{shown, shown, shown};
    });
}

}  // namespace colour_test
