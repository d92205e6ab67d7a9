#include "tests/print/mono_pictures.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>

#include "tests/support/rgb_picture.h"

namespace print_test {

Dots Dots::Crop(int left, int top, int crop_width, int crop_height) const {
    Dots part(crop_width, crop_height);
    for (int y = 0; y < crop_height; ++y) {
        for (int x = 0; x < crop_width; ++x) {
            if (left + x < width && top + y < height) part.Set(x, y, At(left + x, top + y));
        }
    }
    return part;
}

Dots Dots::Scaled(int sx, int sy) const {
    Dots big(width * sx, height * sy);
    for (int y = 0; y < big.height; ++y) {
        for (int x = 0; x < big.width; ++x) big.Set(x, y, At(x / sx, y / sy));
    }
    return big;
}

Dots Dots::Inverted() const {
    Dots other = *this;
    for (uint8_t& d : other.dot) d = d ^ 1;
    return other;
}

BlackAt TestShape() {
    // A frame open at the right, a diagonal, and a block in the top left corner: a flip, a
    // turn or a shift in either direction shows.
    return [](int x, int y) { return y == 0 || x == 0 || x == y || (x < 3 && y < 5) || (x * 7 + y * 3) % 11 == 0; };
}

Dots DotsOf(int width, int height, const BlackAt& black) {
    Dots picture(width, height);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) picture.Set(x, y, black(x, y) ? 1 : 0);
    }
    return picture;
}

namespace {

void PutWord(std::string& bytes, std::size_t at, uint16_t value) {
    bytes[at] = static_cast<char>(value & 0xFF);
    bytes[at + 1] = static_cast<char>(value >> 8);
}

// A PCX header with a two-colour palette (black, white).
std::string PcxHeaderBytes(int width, int height, uint8_t planes, uint16_t bytes_per_line) {
    std::string header(128, '\0');
    header[0] = 10;
    header[1] = 5;
    header[2] = 1;
    header[3] = 1;
    PutWord(header, 8, static_cast<uint16_t>(width - 1));
    PutWord(header, 10, static_cast<uint16_t>(height - 1));
    for (int i = 3; i < 6; ++i) header[16 + i] = '\xFF';
    header[65] = static_cast<char>(planes);
    PutWord(header, 66, bytes_per_line);
    PutWord(header, 68, 1);
    return header;
}

// Run-length coding at its simplest: every byte alone, with a count of one in front of the
// bytes that look like counts.
void Encode(std::string& out, uint8_t byte) {
    if ((byte & 0xC0) == 0xC0) out += '\xC1';
    out += static_cast<char>(byte);
}

}  // namespace

uint16_t WriteMonoPcx(const std::filesystem::path& path, const Dots& picture, uint16_t extra_bytes) {
    const uint16_t bytes_per_line = static_cast<uint16_t>((picture.width + 7) / 8 + extra_bytes);
    std::string file = PcxHeaderBytes(picture.width, picture.height, 1, bytes_per_line);
    for (int y = 0; y < picture.height; ++y) {
        for (int at = 0; at < bytes_per_line; ++at) {
            uint8_t byte = 0;
            for (int bit = 0; bit < 8; ++bit) {
                const int x = at * 8 + bit;
                const bool white = x >= picture.width || picture.At(x, y) == 0;
                if (white) byte = static_cast<uint8_t>(byte | (0x80 >> bit));
            }
            Encode(file, byte);
        }
    }
    std::ofstream(path, std::ios::binary) << file;
    return bytes_per_line;
}

void WritePlanarPcx(const std::filesystem::path& path, int width, int height) {
    const uint16_t bytes_per_line = static_cast<uint16_t>((width + 7) / 8);
    std::string file = PcxHeaderBytes(width, height, 4, bytes_per_line);
    for (int i = 0; i < height * 4 * bytes_per_line; ++i) Encode(file, 0);
    std::ofstream(path, std::ios::binary) << file;
}

void WritePbm(const std::filesystem::path& path, const Dots& picture) {
    std::ofstream out(path);
    out << "P1\n" << picture.width << ' ' << picture.height << '\n';
    for (int y = 0; y < picture.height; ++y) {
        for (int x = 0; x < picture.width; ++x) out << (picture.At(x, y) != 0 ? '1' : '0') << ' ';
        out << '\n';
    }
}

std::string CommandOutput(const std::string& command) {
    std::string output;
    FILE* pipe = popen(command.c_str(), "r");
    if (pipe == nullptr) {
        ADD_FAILURE() << "cannot run " << command;
        return output;
    }
    char block[4096];
    std::size_t got = 0;
    while ((got = std::fread(block, 1, sizeof block, pipe)) > 0) output.append(block, got);
    EXPECT_EQ(pclose(pipe), 0) << command << " (install it with tools/deps.sh)";
    return output;
}

Dots ReadPngDots(const std::filesystem::path& path) {
    // Pillow writes a one-bit picture as a raw PBM: packed rows, bit 1 black.
    const std::filesystem::path pbm = path.string() + ".pbm";
    test_support::RunCommand("/usr/bin/python3 -c 'import sys; from PIL import Image; "
                             "Image.open(sys.argv[1]).convert(\"1\").save(sys.argv[2], \"PPM\")' '" +
                             path.string() + "' '" + pbm.string() + "'");
    std::ifstream in(pbm, std::ios::binary);
    std::string magic;
    int width = 0;
    int height = 0;
    in >> magic >> width >> height;
    in.get();
    if (!in || magic != "P4") {
        ADD_FAILURE() << pbm << " is no raw PBM";
        return {};
    }
    Dots dots(width, height);
    std::vector<char> row(static_cast<std::size_t>((width + 7) / 8));
    for (int y = 0; y < height; ++y) {
        in.read(row.data(), static_cast<std::streamsize>(row.size()));
        for (int x = 0; x < width; ++x) dots.Set(x, y, (row[static_cast<std::size_t>(x / 8)] >> (7 - x % 8)) & 1);
    }
    std::filesystem::remove(pbm);
    return dots;
}

}  // namespace print_test
