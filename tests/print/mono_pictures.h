#pragma once
// Black-and-white pictures for the printing tests: PCX files written byte by byte (one bit a
// pixel, 1 = white), and pictures as printer dots, in which 1 is a dot.

#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace print_test {

struct Dots {
    int width = 0;
    int height = 0;
    std::vector<uint8_t> dot;  // row by row; 1 = a dot (black), 0 = paper
    bool operator==(const Dots&) const = default;

    Dots() = default;
    Dots(int w, int h) : width(w), height(h), dot(static_cast<std::size_t>(w) * h, 0) {}
    uint8_t At(int x, int y) const { return dot[static_cast<std::size_t>(y) * width + x]; }
    void Set(int x, int y, uint8_t value = 1) { dot[static_cast<std::size_t>(y) * width + x] = value; }
    // `width` x `height` dots from (left, top); dots outside read as paper.
    Dots Crop(int left, int top, int crop_width, int crop_height) const;
    // Each dot made a block of sx x sy dots.
    Dots Scaled(int sx, int sy) const;
    // Dots become paper and paper dots.
    Dots Inverted() const;
};

// An asymmetric test picture: black where `black(x, y)`.
using BlackAt = std::function<bool(int x, int y)>;
BlackAt TestShape();
Dots DotsOf(int width, int height, const BlackAt& black);

// Writes a 1-bit PCX picture: BytesPerLine is the least that holds the width plus
// `extra_bytes`; the bits past the width are set (white), so that a printer that sends
// them shows. Answers BytesPerLine.
uint16_t WriteMonoPcx(const std::filesystem::path& path, const Dots& picture, uint16_t extra_bytes = 0);
// A 16-colour PCX picture (4 planes) of that size, all colour 0.
void WritePlanarPcx(const std::filesystem::path& path, int width, int height);

// A plain PBM (P1) of the picture, for netpbm.
void WritePbm(const std::filesystem::path& path, const Dots& picture);

// The bytes a shell command writes to its standard output; fails the test when it fails.
std::string CommandOutput(const std::string& command);

// A PNG file as dots: black pixels are dots (read through Pillow).
Dots ReadPngDots(const std::filesystem::path& path);

}  // namespace print_test
