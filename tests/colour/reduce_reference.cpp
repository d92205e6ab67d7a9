/*
 * Works out from the rules the colour indices that a reduction to 256 or 16 colours gives, and the
 * picture those indices show, for the tests to compare with what the readers display. Pixels are
 * taken in raster order and each is mapped to an index. Unless the method is 1, its error is then
 * shared out to later neighbours by Floyd-Steinberg or Burkes weights in sixteenths.
 */
#include "tests/colour/reduce_reference.h"

#include <algorithm>
#include <cstdlib>

namespace reduce_reference {

namespace {

struct Share {
    int dx;
    int dy;
    int sixteenths;
};
// Every share goes right in the same row or into the next row, so no pixel that already has its
// index changes.
constexpr Share kFloydSteinberg[] = {{1, 0, 7}, {-1, 1, 3}, {0, 1, 5}, {1, 1, 1}};
constexpr Share kBurkes[] = {{1, 0, 4}, {2, 0, 2}, {-2, 1, 1}, {-1, 1, 2}, {0, 1, 4}, {1, 1, 2}, {2, 1, 1}};

int LevelWeight(int level) {
    constexpr int kWeights[] = {0, 32, 16, 48};
    return kWeights[level];
}

}  // namespace

// Index bits 7-5 give red in steps of 32, bits 4-2 give green in steps of 32, and bits 1-0 give
// blue in steps of 64, so 204 gives (192, 96, 0).
Colour RampColour(int index) {
    return {static_cast<uint8_t>((index >> 5) * 32), static_cast<uint8_t>(((index >> 2) & 7) * 32),
            static_cast<uint8_t>((index & 3) * 64)};
}

int NearestEga(int red_level, int green_level, int blue_level) {
    const int levels[3] = {red_level, green_level, blue_level};
    int best = -1, best_distance = 0;
    for (int j = 0; j < 16; ++j) {
        int distance = 0;
        for (int c = 0; c < 3; ++c) {
            const int difference = LevelWeight(levels[c]) - LevelWeight(kEgaColours[j][c] / 85);
            distance += difference * difference;
        }
        // The strict comparison keeps the lowest index among equally near colours.
        if (best < 0 || distance < best_distance) {
            best = j;
            best_distance = distance;
        }
    }
    return best;
}

std::vector<uint8_t> ReducedIndices(const test_support::RgbPicture& source, int bits, int method) {
    const int width = source.width, height = source.height;
    std::vector<int> values(source.rgb.begin(), source.rgb.end());
    std::vector<uint8_t> indices;
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            const int* pixel = &values[3 * (static_cast<std::size_t>(y) * width + x)];
            int index = 0;
            int errors[3];
            if (bits == 8) {
                // For (200, 100, 50) this is 6 * 32 + 3 * 4 + 0 = 204, with errors 8, 4 and 50,
                // which are never negative.
                index = (pixel[0] / 32) * 32 + (pixel[1] / 32) * 4 + pixel[2] / 64;
                errors[0] = pixel[0] % 32;
                errors[1] = pixel[1] % 32;
                errors[2] = pixel[2] % 64;
            } else {
                index = NearestEga(pixel[0] / 64, pixel[1] / 64, pixel[2] / 64);
                // Here errors can be negative, and then they lower the neighbours.
                for (int c = 0; c < 3; ++c) errors[c] = pixel[c] - kEgaColours[index][c];
            }
            indices.push_back(static_cast<uint8_t>(index));
            if (method == 1) continue;
            const auto spread = [&](const auto& shares) {
                for (const Share& share : shares) {
                    const int nx = x + share.dx, ny = y + share.dy;
                    if (nx < 0 || nx >= width || ny >= height) continue;
                    for (int c = 0; c < 3; ++c) {
                        int& value = values[3 * (static_cast<std::size_t>(ny) * width + nx) + c];
                        // The share is rounded by adding 7, so a 7/16 share of 50 is (350 + 7) /
                        // 16 = 22. Results stay within 0..255, so the 8-bit index never passes
                        // 255.
                        const int part = (share.sixteenths * std::abs(errors[c]) + 7) / 16;
                        value = errors[c] < 0 ? std::max(0, value - part) : std::min(255, value + part);
                    }
                }
            };
            if (method == 2) spread(kFloydSteinberg);
            if (method == 3) spread(kBurkes);
        }
    }
    return indices;
}

test_support::RgbPicture Shown(const std::vector<uint8_t>& indices, int width, int height, int bits) {
    test_support::RgbPicture picture{width, height, {}};
    for (uint8_t index : indices) {
        const Colour colour = bits == 8 ? RampColour(index) : kEgaColours[index];
        picture.rgb.insert(picture.rgb.end(), colour.begin(), colour.end());
    }
    return picture;
}

}  // namespace reduce_reference
