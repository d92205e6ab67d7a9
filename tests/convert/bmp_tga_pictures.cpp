/*
 * Builds PCX files byte by byte for the writer tests and answers the 8-bit RGB pixels a reader
 * should see. WritePcx fills the 128-byte header, appends each row from DecodedRow after Encode,
 * and for kind 8 adds the marker byte 12 and 256 palette entries. The answered picture takes its
 * colours from the same Index, TrueColour and PaletteEntry functions that fill the file, so the
 * file and the expected pixels share one pattern.
 */
#include "tests/convert/bmp_tga_pictures.h"

#include <array>
#include <fstream>
#include <iterator>

namespace convert_test {

namespace {

using Bytes = std::vector<uint8_t>;

// Fills every line byte past the picture's pixels; it is below 0xC0, so Encode writes it as a
// plain byte.
constexpr uint8_t kPaddingByte = 0xA5;

// Kind 4 has four bit planes and kind 24 three byte planes, one per component in TrueColour's
// order; kinds 1 and 8 have one plane.
int PlanesOf(uint16_t kind) { return kind == 4 ? 4 : kind == 24 ? 3 : 1; }
bool BitPlanes(uint16_t kind) { return kind == 1 || kind == 4; }

// An asymmetric pattern: no row equals its mirror or its neighbour, so flips and shifts show.
uint32_t Index(uint16_t kind, int x, int y) {
    const uint32_t value = static_cast<uint32_t>(x * 7 + y * 13 + (x > y ? 5 : 0) + x * y);
    switch (kind) {
        // Column 0 is always set, as is any pixel where x + 2y is a multiple of 3: (1, 1) gives 3,
        // so 1.
        case 1: return (x + 2 * y) % 3 == 0 || x == 0 ? 1 : 0;
        case 4: return value % 16;
        default: return value % 256;
    }
}

std::array<uint8_t, 3> TrueColour(int x, int y) {
    return {static_cast<uint8_t>(x * 5 + y), static_cast<uint8_t>(255 - y * 40 - x), static_cast<uint8_t>((x * y) ^ 0x3C)};
}

// The header palette of 16-colour pictures and the trailing palette of 256-colour ones:
// every entry a different colour.
std::array<uint8_t, 3> PaletteEntry(uint32_t index) {
    return {static_cast<uint8_t>(index * 37 + 11), static_cast<uint8_t>(255 - index * 3),
            static_cast<uint8_t>(index * index + 1)};
}

void PutWord(Bytes& bytes, std::size_t at, uint16_t value) {
    bytes[at] = static_cast<uint8_t>(value);
    bytes[at + 1] = static_cast<uint8_t>(value >> 8);
}

Bytes DecodedRow(const PcxShape& shape, int y) {
    const uint16_t line = shape.BytesPerLine();
    Bytes row(static_cast<std::size_t>(PlanesOf(shape.kind)) * line, kPaddingByte);
    for (int plane = 0; plane < PlanesOf(shape.kind); ++plane) {
        uint8_t* out = row.data() + static_cast<std::size_t>(plane) * line;
        // Bit-plane bytes up to the width start at 0 because bits are only ORed in; the bytes
        // after them keep the padding.
        if (BitPlanes(shape.kind)) std::fill(out, out + (shape.width + 7) / 8, 0);
        for (int x = 0; x < shape.width; ++x) {
            if (shape.kind == 24) {
                out[x] = TrueColour(x, y)[static_cast<std::size_t>(plane)];
            } else if (shape.kind == 8) {
                out[x] = static_cast<uint8_t>(Index(8, x, y));
            } else if ((Index(shape.kind, x, y) >> plane) & 1) {
                // Bit `plane` of the pixel's index sets one bit, most significant first: x = 9
                // sets mask 0x40 in byte 1.
                out[x / 8] = static_cast<uint8_t>(out[x / 8] | (0x80 >> (x % 8)));
            }
        }
    }
    return row;
}

// Each byte as it is, or as a run of one where its value would read as a count.
void Encode(const Bytes& line, Bytes& out) {
    for (const uint8_t byte : line) {
        // A byte at or above 0xC0 would be read as a run count, so it is written after 0xC1, a run
        // of one: 0xC5 becomes C1 C5. Each line is encoded alone, so no run crosses rows.
        if (byte >= 0xC0) out.push_back(0xC1);
        out.push_back(byte);
    }
}

}  // namespace

uint16_t PcxShape::BytesPerLine() const {
    // Bit-plane kinds round the width up to whole bytes: kind 4, width 9, extra 1 gives 2 + 1 = 3.
    return static_cast<uint16_t>((BitPlanes(kind) ? (width + 7) / 8 : width) + extra_bytes);
}

std::string PcxShape::Label() const {
    return "kind " + std::to_string(kind) + ", " + std::to_string(width) + " x " + std::to_string(height) +
           ", BytesPerLine " + std::to_string(BytesPerLine());
}

test_support::RgbPicture WritePcx(const std::filesystem::path& path, const PcxShape& shape) {
    Bytes file(128, 0);
    file[0] = 10;  // Manufacturer
    file[1] = 5;   // Version
    file[2] = 1;   // Encoding
    file[3] = static_cast<uint8_t>(BitPlanes(shape.kind) ? 1 : 8);  // BitsPerPixel
    // Xmax and Ymax are inclusive, and Xmin and Ymin stay 0, so the width is Xmax + 1.
    PutWord(file, 8, static_cast<uint16_t>(shape.width - 1));       // Xmax
    PutWord(file, 10, static_cast<uint16_t>(shape.height - 1));     // Ymax
    if (shape.kind == 4) {
        // The 16 entries fill the 48 header bytes that start at offset 16.
        for (uint32_t i = 0; i < 16; ++i) std::copy_n(PaletteEntry(i).begin(), 3, file.begin() + 16 + 3 * i);
    }
    file[65] = static_cast<uint8_t>(PlanesOf(shape.kind));          // Planes
    PutWord(file, 66, shape.BytesPerLine());                        // BytesPerLine
    PutWord(file, 68, 1);                                           // PaletteInfo
    for (int y = 0; y < shape.height; ++y) Encode(DecodedRow(shape, y), file);
    // The 256-colour palette follows all the pixel rows, after the byte 12.
    if (shape.kind == 8) {
        file.push_back(12);
        for (uint32_t i = 0; i < 256; ++i) {
            const std::array<uint8_t, 3> entry = PaletteEntry(i);
            file.insert(file.end(), entry.begin(), entry.end());
        }
    }
    std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(file.data()),
                                                static_cast<std::streamsize>(file.size()));

    return test_support::GeneratedPicture(shape.width, shape.height, [&](int x, int y) -> std::array<uint8_t, 3> {
        switch (shape.kind) {
            // Black-and-white pixels are black or white; 16- and 256-colour pixels take their
            // palette entry.
            case 1: return Index(1, x, y) ? std::array<uint8_t, 3>{255, 255, 255} : std::array<uint8_t, 3>{0, 0, 0};
            case 24: return TrueColour(x, y);
            default: return PaletteEntry(Index(shape.kind, x, y));
        }
    });
}

std::vector<uint8_t> ReadBytes(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// at() throws std::out_of_range when the four bytes run past the end.
uint32_t Le32(const std::vector<uint8_t>& bytes, std::size_t at) {
    return uint32_t{bytes.at(at)} | uint32_t{bytes.at(at + 1)} << 8 | uint32_t{bytes.at(at + 2)} << 16 |
           uint32_t{bytes.at(at + 3)} << 24;
}

uint16_t Le16(const std::vector<uint8_t>& bytes, std::size_t at) {
    return static_cast<uint16_t>(bytes.at(at) | bytes.at(at + 1) << 8);
}

}  // namespace convert_test
