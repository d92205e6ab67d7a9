#include "tests/shell/slides.h"

#include <gtest/gtest.h>

#include "tests/shell/program_run.h"
#include "tests/support/rgb_picture.h"

namespace test_support {

std::string UniformPcx(int width, int height, Colour colour) {
    std::string bytes(128, '\0');
    bytes[0] = 10;   // manufacturer
    bytes[1] = 5;    // version
    bytes[2] = 1;    // run-length encoded
    bytes[3] = 8;    // bits per pixel
    bytes[8] = static_cast<char>((width - 1) & 0xFF);  // Xmax
    bytes[9] = static_cast<char>((width - 1) >> 8);
    bytes[10] = static_cast<char>((height - 1) & 0xFF);  // Ymax
    bytes[11] = static_cast<char>((height - 1) >> 8);
    bytes[65] = 1;  // planes
    bytes[66] = static_cast<char>(width & 0xFF);  // bytes per line
    bytes[67] = static_cast<char>(width >> 8);
    bytes[68] = 1;  // colour palette
    for (int y = 0; y < height; ++y) {
        // Runs of at most 63 pixels of colour 1.
        for (int left = width; left > 0; left -= 63) {
            bytes += static_cast<char>(0xC0 | std::min(left, 63));
            bytes += '\x01';
        }
    }
    bytes += '\x0C';
    std::string palette(768, '\0');
    for (int i = 0; i < 3; ++i) palette[3 + i] = static_cast<char>(colour[static_cast<std::size_t>(i)]);
    return bytes + palette;
}

std::string GifHeader() {
    // Signature, 16 x 16 pixels, a global colour table of 2 entries, then the trailer
    // after room for the header the listing reads.
    return std::string("GIF89a\x10\x00\x10\x00\x80\x00\x00", 13) + std::string(51, '\0') + ";";
}

std::filesystem::path SlideFiles::Path(int n, const char* extension) const {
    return folder_ / ("slide" + std::to_string(n) + extension);
}

std::string SlideFiles::Dump(int n) const {
    return "@png=" + Path(n, ".png").string() + " @text=" + Path(n, ".txt").string() + " ";
}

bool SlideFiles::Written(int n) const { return std::filesystem::exists(Path(n, ".png")); }

Slide SlideFiles::Read(int n) const {
    Slide slide;
    EXPECT_TRUE(Written(n)) << "slide " << n << " was not shown";
    if (!Written(n)) return slide;
    const RgbPicture png = ReadWithPillow(Path(n, ".png"));
    // Text modes are drawn 640 pixels wide in the console font; the pictures here are smaller.
    slide.picture = png.width != 640;
    slide.width = png.width;
    slide.height = png.height;
    if (slide.picture) {
        slide.uniform = true;
        const uint8_t* first = png.At(0, 0);
        slide.colour = {first[0], first[1], first[2]};
        for (int y = 0; y < png.height && slide.uniform; ++y) {
            for (int x = 0; x < png.width && slide.uniform; ++x) {
                const uint8_t* pixel = png.At(x, y);
                slide.uniform = Colour{pixel[0], pixel[1], pixel[2]} == slide.colour;
            }
        }
    } else {
        slide.text = ReadScreen(Path(n, ".txt"));
    }
    return slide;
}

}  // namespace test_support
