#pragma once
// PCX test pictures made from scratch: every kind the codec reads, odd widths, padded scan
// lines, runs placed on the boundaries of the decoder's ring, overlong and empty runs, and
// truncated files. Each picture comes with the pixels a correct reader shows (8-bit RGB).

#include <cstdint>
#include <string>
#include <vector>

namespace pcx_corpus {

using Bytes = std::vector<uint8_t>;

struct Picture {
    std::string name;   // a DOS base name, at most 8 characters
    std::string about;  // what the picture exercises
    Bytes file;         // the PCX file
    uint16_t width = 0;
    uint16_t height = 0;
    Bytes rgb;          // the expected pixels: red, green, blue per pixel, rows from the top
};

// The pictures the tests read.
std::vector<Picture> TestPictures();

// A picture of one kind (1, 4, 8 or 24 bits) with an asymmetric pattern of all its colours,
// its scan lines `bytes_per_line` bytes a plane (at least the width needs), the bytes and bits
// past the width set to `padding`; 16-colour pictures have a ColorMap of their own.
Picture PatternPicture(const std::string& name, int bits, uint16_t width, uint16_t height, uint16_t bytes_per_line,
                       uint8_t padding);

// A large picture of one kind (1, 4, 8 or 24 bits) with a mix of runs and single bytes, for
// measuring decoding speed. The expected pixels are left empty.
Picture LargePicture(int bits, uint16_t width, uint16_t height);

// The shortest BytesPerLine of a picture of `bits` that is `width` pixels wide.
uint16_t TightBytesPerLine(int bits, uint16_t width);

// The expected pixels as a binary PPM (P6) file.
Bytes PpmOf(const Picture& picture);

}  // namespace pcx_corpus
