// PCX files written by other programs (netpbm, ImageMagick, Pillow) read through the codec
// pixel for pixel as those programs read them back themselves.

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <string>

#include "pcx/pcx_header.h"
#include "tests/pcx/picture_pixels.h"

namespace {

using pcx_test::Bytes;
using pcx_test::RgbPicture;
using test_support::RunCommand;
using test_support::WritePpm;

// Source pictures with odd sizes: two colours, 16 colours, about 200 colours, and thousands.
RgbPicture SourcePicture(int colours) {
    const uint16_t width = colours == 2 ? 37 : colours == 16 ? 43 : colours == 200 ? 45 : 41;
    const uint16_t height = colours == 2 ? 23 : 29;
    RgbPicture picture{width, height, {}};
    for (uint32_t y = 0; y < height; ++y) {
        for (uint32_t x = 0; x < width; ++x) {
            if (colours == 2) {
                picture.rgb.insert(picture.rgb.end(), 3, (x * x + y) % 5 < 2 || x == 0 ? 255 : 0);
            } else if (colours == 0) {  // true colour
                picture.rgb.insert(picture.rgb.end(), {static_cast<uint8_t>(x * 6), static_cast<uint8_t>(y * 8 + x),
                                                       static_cast<uint8_t>((x * y) ^ 0x5A)});
            } else {
                const uint32_t index = (x / 3 + y * 7 + (x > y ? 5 : 0)) % colours;
                picture.rgb.insert(picture.rgb.end(), {static_cast<uint8_t>(index * 37), static_cast<uint8_t>(255 - index),
                                                       static_cast<uint8_t>(index * index)});
            }
        }
    }
    return picture;
}

const char* const kPillowWrite =
    "/usr/bin/python3 -c 'import sys; from PIL import Image; im = Image.open(sys.argv[1]); "
    "mode = sys.argv[3]; im = im.convert(\"P\", palette=Image.ADAPTIVE) if mode == \"P\" else im.convert(mode); "
    "im.save(sys.argv[2])'";
const char* const kPillowRead =
    "/usr/bin/python3 -c 'import sys; from PIL import Image; "
    "Image.open(sys.argv[1]).convert(\"RGB\").save(sys.argv[2], \"PPM\")'";

struct OracleCase {
    const char* file;    // the PCX file the writer makes
    int source_colours;  // which source picture it starts from
    std::string write;   // {in} and {out} stand for the source PPM and the PCX file
    std::string read;    // the writer's own reader: {in} the PCX file, {out} a PPM
    uint16_t kind;       // the kind the codec must see
};

std::string Expand(std::string command, const std::filesystem::path& in, const std::filesystem::path& out) {
    for (const auto& [key, value] : {std::pair<std::string, std::string>{"{in}", in.string()}, {"{out}", out.string()}}) {
        for (std::size_t at; (at = command.find(key)) != std::string::npos;) command.replace(at, key.size(), value);
    }
    return command;
}

TEST(PcxOracleTest, FilesOfOtherWritersReadAsTheirWritersReadThem) {
    const std::string netpbm_read = "pcxtoppm {in} > {out}";
    const std::string magick_read = "/usr/bin/convert {in} -auto-orient -strip -depth 8 ppm:{out}";
    const std::string pillow_read = std::string(kPillowRead) + " {in} {out}";
    const OracleCase cases[] = {
        {"N1.PCX", 2, "ppmtopcx {in} > {out} 2>/dev/null", netpbm_read, 1},
        {"N4.PCX", 16, "ppmtopcx -planes 4 {in} > {out} 2>/dev/null", netpbm_read, 4},
        {"N8.PCX", 200, "ppmtopcx -8bit {in} > {out} 2>/dev/null", netpbm_read, 8},
        {"N24.PCX", 0, "ppmtopcx -24bit {in} > {out} 2>/dev/null", netpbm_read, 24},
        {"M8.PCX", 200, "/usr/bin/convert {in} -type palette {out}", magick_read, 8},
        {"M24.PCX", 0, "/usr/bin/convert {in} -type truecolor {out}", magick_read, 24},
        {"P1.PCX", 2, std::string(kPillowWrite) + " {in} {out} 1", pillow_read, 1},
        {"PP.PCX", 200, std::string(kPillowWrite) + " {in} {out} P", pillow_read, 8},
        {"PL.PCX", 0, std::string(kPillowWrite) + " {in} {out} L", pillow_read, 8},
        {"PRGB.PCX", 0, std::string(kPillowWrite) + " {in} {out} RGB", pillow_read, 24},
    };
    test_support::ScratchFolder folder;
    for (int colours : {2, 16, 200, 0}) {
        WritePpm(folder.path() / ("SRC" + std::to_string(colours) + ".PPM"), SourcePicture(colours));
    }
    pcx_test::CodecMachine pc(folder.path());
    for (const OracleCase& c : cases) {
        SCOPED_TRACE(c.file);
        const auto source = folder.path() / ("SRC" + std::to_string(c.source_colours) + ".PPM");
        const auto pcx = folder.path() / c.file;
        const auto reference = folder.path() / (std::string(c.file) + ".ppm");
        ASSERT_NO_FATAL_FAILURE(RunCommand(Expand(c.write, source, pcx)));
        ASSERT_NO_FATAL_FAILURE(RunCommand(Expand(c.read, pcx, reference)));

        const RgbPicture decoded = pcx_test::ReadThroughCodec(c.file);
        EXPECT_EQ(ImageKind, c.kind);
        const RgbPicture expected = pcx_test::ReadPpm(reference);
        ASSERT_EQ(decoded.width, expected.width);
        ASSERT_EQ(decoded.height, expected.height);
        EXPECT_TRUE(decoded.rgb == expected.rgb) << "the pixels differ";
    }
}

}  // namespace
