/*
 * Handles pictures as packed 8-bit RGB rows: it builds them from a colour function, crops them,
 * and reads and writes binary PPM. Other formats are read by having ImageMagick or Pillow convert
 * the file to a temporary PPM beside it, which ReadPpm parses and which is then removed.
 * ExpectShownAt compares a picture against a region of a larger frame, optionally through a level
 * mapping such as ThroughDac.
 */
#include "tests/support/rgb_picture.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <limits>

namespace test_support {

RgbPicture RgbPicture::Crop(int left, int top, int crop_width, int crop_height) const {
    RgbPicture part{crop_width, crop_height, {}};
    part.rgb.reserve(static_cast<std::size_t>(crop_width) * crop_height * 3);
    // Each row of the crop is one contiguous run of 3 * crop_width bytes starting at (left, y).
    for (int y = top; y < top + crop_height; ++y) part.rgb.insert(part.rgb.end(), At(left, y), At(left, y) + 3 * crop_width);
    return part;
}

RgbPicture GeneratedPicture(int width, int height, const PixelColour& colour) {
    RgbPicture picture{width, height, {}};
    picture.rgb.reserve(static_cast<std::size_t>(width) * height * 3);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            const std::array<uint8_t, 3> rgb = colour(x, y);
            picture.rgb.insert(picture.rgb.end(), rgb.begin(), rgb.end());
        }
    }
    return picture;
}

RgbPicture ReadPpm(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::string magic;
    int maxval = 0;
    RgbPicture picture;
    // A comment line may stand between the fields of the header (Ghostscript writes one).
    auto skip_comments = [&in] {
        while ((in >> std::ws).peek() == '#') in.ignore(std::numeric_limits<std::streamsize>::max(), '\n');
    };
    in >> magic;
    skip_comments();
    in >> picture.width;
    skip_comments();
    in >> picture.height;
    skip_comments();
    in >> maxval;
    // Exactly one byte is consumed, because the pixel data starts right after it and may itself
    // begin with a byte that looks like white space.
    in.get();  // the single white space after maxval
    EXPECT_TRUE(in && magic == "P6" && maxval == 255) << path << " is no 8-bit binary PPM";
    // A bad header answers an empty 0 x 0 picture after the failure has been recorded.
    if (!in) return {};
    // Width and height are multiplied in size_t, so a large header cannot overflow int.
    picture.rgb.resize(static_cast<std::size_t>(picture.width) * picture.height * 3);
    in.read(reinterpret_cast<char*>(picture.rgb.data()), static_cast<std::streamsize>(picture.rgb.size()));
    EXPECT_TRUE(in) << path << " ends too soon";
    return picture;
}

void WritePpm(const std::filesystem::path& path, const RgbPicture& picture) {
    std::ofstream out(path, std::ios::binary);
    out << "P6\n" << picture.width << " " << picture.height << "\n255\n";
    out.write(reinterpret_cast<const char*>(picture.rgb.data()), static_cast<std::streamsize>(picture.rgb.size()));
}

void RunCommand(const std::string& command) {
    const int status = std::system(command.c_str());
    ASSERT_EQ(status, 0) << "failed: " << command << "\n(install the test programs with tools/deps.sh)";
}

RgbPicture ReadWithImageMagick(const std::filesystem::path& path) {
    std::filesystem::path ppm = path;
    ppm += ".magick.ppm";
    // The temporary PPM sits beside the source with a reader-specific suffix, so ImageMagick and
    // Pillow reads of one file do not collide.
    RunCommand("/usr/bin/convert '" + path.string() + "' -depth 8 ppm:'" + ppm.string() + "'");
    RgbPicture picture = ReadPpm(ppm);
    std::filesystem::remove(ppm);
    return picture;
}

RgbPicture ReadWithPillow(const std::filesystem::path& path) {
    std::filesystem::path ppm = path;
    ppm += ".pillow.ppm";
    RunCommand("/usr/bin/python3 -c 'import sys; from PIL import Image; "
               "Image.open(sys.argv[1]).convert(\"RGB\").save(sys.argv[2], \"PPM\")' '" +
               path.string() + "' '" + ppm.string() + "'");
    RgbPicture picture = ReadPpm(ppm);
    std::filesystem::remove(ppm);
    return picture;
}

void ExpectShownAt(const RgbPicture& frame, const RgbPicture& picture, int left, int top, uint8_t (*map)(uint8_t)) {
    ASSERT_LE(left + picture.width, frame.width);
    ASSERT_LE(top + picture.height, frame.height);
    int wrong = 0;
    for (int y = 0; y < picture.height; ++y) {
        for (int x = 0; x < picture.width; ++x) {
            for (int c = 0; c < 3; ++c) {
                const uint8_t shown = frame.At(left + x, top + y)[c];
                const uint8_t expected = map != nullptr ? map(picture.At(x, y)[c]) : picture.At(x, y)[c];
                // Every differing channel is counted, but only the first five add a failure
                // message, and the total is checked once below.
                if (shown != expected && wrong++ < 5) {
                    ADD_FAILURE() << "pixel " << x << "," << y << " channel " << c << ": shown " << int(shown)
                                  << ", expected " << int(expected);
                }
            }
        }
    }
    EXPECT_EQ(wrong, 0);
}

uint8_t ThroughDac(uint8_t level) {
    const int six = level >> 2;
    // The low two bits are dropped and the top two bits of the 6-bit value fill them back in. For
    // example 200 gives 50, then (50 << 2) | (50 >> 4) = 203, and 255 stays 255.
    return static_cast<uint8_t>((six << 2) | (six >> 4));
}

}  // namespace test_support
