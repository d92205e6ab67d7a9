#pragma once
// Test helpers for pictures as 8-bit RGB pixels: binary PPM files, any picture file read
// through ImageMagick (the independent reader our tests compare with), and a check that a
// picture appears at a place of a larger frame.

#include <array>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace test_support {

struct RgbPicture {
    int width = 0;
    int height = 0;
    std::vector<uint8_t> rgb;  // red, green, blue per pixel, rows from the top
    bool operator==(const RgbPicture&) const = default;

    const uint8_t* At(int x, int y) const { return &rgb[3 * (static_cast<std::size_t>(y) * width + x)]; }
    // The pixel as 0xRRGGBB.
    uint32_t Colour(int x, int y) const { return uint32_t{At(x, y)[0]} << 16 | uint32_t{At(x, y)[1]} << 8 | At(x, y)[2]; }
    // The part of the picture from (left, top), `width` x `height` pixels.
    RgbPicture Crop(int left, int top, int crop_width, int crop_height) const;
};

// A picture whose pixels `colour(x, y)` gives.
using PixelColour = std::function<std::array<uint8_t, 3>(int x, int y)>;
RgbPicture GeneratedPicture(int width, int height, const PixelColour& colour);

// A binary PPM (P6, maxval 255); a file that is not one fails the current test.
RgbPicture ReadPpm(const std::filesystem::path& path);
void WritePpm(const std::filesystem::path& path, const RgbPicture& picture);

// Any picture file (PNG, PCX...) as ImageMagick decodes it to 8-bit RGB.
RgbPicture ReadWithImageMagick(const std::filesystem::path& path);
// The same through Pillow, a second independent reader.
RgbPicture ReadWithPillow(const std::filesystem::path& path);

// Runs a shell command line and fails the current test when it does not succeed (a missing
// program answers 127: install the test programs with tools/deps.sh).
void RunCommand(const std::string& command);

// Expects `picture` at (left, top) of `frame`, each level of the picture through `map`
// (for example what a 6-bit colour register makes of it). Reports the first few differences.
void ExpectShownAt(const RgbPicture& frame, const RgbPicture& picture, int left, int top,
                   uint8_t (*map)(uint8_t) = nullptr);

// What a 6-bit colour register shows of an 8-bit level.
uint8_t ThroughDac(uint8_t level);

}  // namespace test_support
