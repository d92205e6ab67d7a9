#pragma once
// PCX pictures for the BMP and TGA writer tests, made byte by byte: every kind, any width,
// scan lines padded past the picture (the padding bytes set, so that a writer that copies
// them shows), and the pixels a correct reader sees in 8-bit RGB, computed here.

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "tests/support/rgb_picture.h"

namespace convert_test {

struct PcxShape {
    uint16_t kind;           // 1, 4, 8 or 24
    uint16_t width;
    uint16_t height;
    uint16_t extra_bytes;    // BytesPerLine beyond the least that holds the width

    uint16_t BytesPerLine() const;
    std::string Label() const;  // "kind 4, 9 x 3, BytesPerLine 2"
};

// Writes the picture of `shape` to `path` and answers its pixels.
test_support::RgbPicture WritePcx(const std::filesystem::path& path, const PcxShape& shape);

// The bytes of a file.
std::vector<uint8_t> ReadBytes(const std::filesystem::path& path);
uint32_t Le32(const std::vector<uint8_t>& bytes, std::size_t at);
uint16_t Le16(const std::vector<uint8_t>& bytes, std::size_t at);

}  // namespace convert_test
