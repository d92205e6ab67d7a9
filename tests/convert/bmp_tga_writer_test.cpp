// The BMP and TGA writers: every PCX kind, odd and even widths, scan lines padded past the
// picture, read back by independent readers (Pillow and ImageMagick) pixel for pixel; the
// bytes the layouts fix (sizes, offsets, row lengths, the colour map); and the BMP writer's
// temporary store.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "convert/writers.h"
#include "platform/interrupts.h"
#include "tests/convert/bmp_tga_pictures.h"
#include "tests/jobs/job_machine.h"
#include "tests/support/rgb_picture.h"
#include "tests/support/test_machine.h"

namespace {

namespace fs = std::filesystem;
using job_test::JobMachine;
using convert_test::Le16;
using convert_test::Le32;
using convert_test::PcxShape;
using convert_test::ReadBytes;
using test_support::ReadPpm;
using test_support::RgbPicture;
using test_support::RunCommand;

struct Written {
    PcxShape shape;
    std::string base;  // the DOS base name of source and targets
    RgbPicture pixels;
};

// Reads every file of `files` to a PPM in `out` (same base name) in one process of each reader.
void ReadWithPillow(const std::vector<fs::path>& files, const fs::path& out) {
    std::string command =
        "/usr/bin/python3 -c 'import sys, os\nfrom PIL import Image\nfor f in sys.argv[2:]: "
        "Image.open(f).convert(\"RGB\").save(os.path.join(sys.argv[1], os.path.basename(f).split(\".\")[0] + "
        "\".ppm\"), \"PPM\")' '" +
        out.string() + "'";
    for (const fs::path& file : files) command += " '" + file.string() + "'";
    RunCommand(command);
}

void ReadWithImageMagick(const std::vector<fs::path>& files, const fs::path& out) {
    std::string command = "/usr/bin/mogrify -path '" + out.string() + "' -auto-orient -strip -depth 8 -format ppm";
    for (const fs::path& file : files) command += " '" + file.string() + "'";
    RunCommand(command);
}

class BmpTgaWriterTest : public ::testing::Test {
protected:
    fs::path Path(const std::string& name) const { return folder_.path() / name; }

    test_support::ScratchFolder folder_;
};

TEST_F(BmpTgaWriterTest, EveryKindAndWidthReadsBackAsTheSourceInBothReaders) {
    const uint16_t widths[] = {1, 2, 9, 101, 640};
    const uint16_t extra_bytes[] = {0, 5};  // tight lines, and lines padded by an odd count
    std::vector<Written> cases;
    for (const uint16_t kind : {1, 4, 8, 24}) {
        for (const uint16_t width : widths) {
            for (const uint16_t extra : extra_bytes) {
                const PcxShape shape{kind, width, static_cast<uint16_t>(2 + width % 3), extra};
                const std::string base = "P" + std::to_string(cases.size());
                cases.push_back({shape, base, convert_test::WritePcx(Path(base + ".PCX"), shape)});
            }
        }
    }
    {
        JobMachine machine(folder_.path());
        for (std::size_t i = 0; i < cases.size(); ++i) {
            bool cancelled = false;
            // Both stores of the BMP writer: extended memory and the temporary file.
            WriteBmp(cases[i].base + ".PCX", cancelled, i % 2 == 0, "");
            WriteTga(cases[i].base + ".PCX", cancelled);
            ASSERT_FALSE(cancelled);
        }
    }
    for (const char* extension : {"BMP", "TGA"}) {
        std::vector<fs::path> files;
        for (const Written& c : cases) files.push_back(Path(c.base + "." + extension));
        const fs::path pillow = Path(std::string("pillow-") + extension);
        const fs::path magick = Path(std::string("magick-") + extension);
        fs::create_directory(pillow);
        fs::create_directory(magick);
        ReadWithPillow(files, pillow);
        ReadWithImageMagick(files, magick);
        for (const Written& c : cases) {
            SCOPED_TRACE(std::string(extension) + " of " + c.shape.Label());
            EXPECT_EQ(ReadPpm(pillow / (c.base + ".ppm")), c.pixels) << "Pillow";
            EXPECT_EQ(ReadPpm(magick / (c.base + ".ppm")), c.pixels) << "ImageMagick";
        }
    }
}

// Sizes and offsets of the BMP layout, among them the row length of black-and-white rows,
// which follows the width even where BytesPerLine pads the line by 4 bytes and more.
TEST_F(BmpTgaWriterTest, BmpSizesOffsetsAndRowLengths) {
    struct Case {
        PcxShape shape;
        uint32_t row_length;
        uint32_t pixel_offset;
    };
    const Case cases[] = {
        {{4, 9, 3, 1}, 8, 118},       // BytesPerLine 2: five bytes of pixels, three of alignment
        {{24, 101, 2, 1}, 304, 54},   // BytesPerLine 102
        {{1, 640, 2, 0}, 80, 62},     // BytesPerLine 80
        {{8, 9, 2, 0}, 12, 1078},
        {{1, 9, 2, 5}, 4, 62},        // BytesPerLine 7: the row holds the width, not the line
        {{1, 20, 2, 12}, 4, 62},      // BytesPerLine 15
    };
    JobMachine machine(folder_.path());
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        const Case& c = cases[i];
        SCOPED_TRACE(c.shape.Label());
        const std::string base = "S" + std::to_string(i);
        convert_test::WritePcx(Path(base + ".PCX"), c.shape);
        bool cancelled = false;
        WriteBmp(base + ".PCX", cancelled, true, "");
        const std::vector<uint8_t> bmp = ReadBytes(Path(base + ".BMP"));
        ASSERT_GE(bmp.size(), 54u);
        const uint32_t image_bytes = c.row_length * c.shape.height;
        EXPECT_EQ(bmp[0], 'B');
        EXPECT_EQ(bmp[1], 'M');
        EXPECT_EQ(Le32(bmp, 2), bmp.size()) << "file size";
        EXPECT_EQ(Le32(bmp, 10), c.pixel_offset) << "pixel offset";
        EXPECT_EQ(Le32(bmp, 14), 40u);
        EXPECT_EQ(Le32(bmp, 18), c.shape.width);
        EXPECT_EQ(Le32(bmp, 22), c.shape.height);
        EXPECT_EQ(Le16(bmp, 26), 1u);
        EXPECT_EQ(Le16(bmp, 28), c.shape.kind);
        EXPECT_EQ(Le32(bmp, 34), image_bytes) << "image size";
        EXPECT_EQ(bmp.size(), c.pixel_offset + image_bytes);
    }
    // The 16-colour row of 9 pixels: pixel 9 alone in the high nibble of the fifth byte.
    const std::vector<uint8_t> planar = ReadBytes(Path("S0.BMP"));
    const RgbPicture source = convert_test::WritePcx(Path("CHECK.PCX"), cases[0].shape);
    const uint8_t bottom_row_ninth = planar[118 + 4] >> 4;
    const uint8_t* colour = &planar[54 + 4 * bottom_row_ninth];  // blue, green, red
    EXPECT_EQ(source.Colour(8, 2), uint32_t{colour[2]} << 16 | uint32_t{colour[1]} << 8 | colour[0]);
    EXPECT_EQ(planar[118 + 4] & 0x0F, 0);
}

TEST_F(BmpTgaWriterTest, TgaHeadersAndSizes) {
    struct Case {
        PcxShape shape;
        uint8_t map_present, image_type, map_bits, pixel_bits;
        uint32_t row_bytes;
    };
    const Case cases[] = {
        {{4, 640, 480, 0}, 1, 1, 24, 8, 640},  // 18 + 768 + 640 x 480 bytes
        {{8, 9, 3, 1}, 1, 1, 24, 8, 9},
        {{1, 10, 3, 3}, 0, 3, 0, 8, 10},        // gray levels 0 and 255: readers refuse 1 bit a pixel
        {{24, 101, 2, 1}, 0, 2, 0, 24, 303},
    };
    JobMachine machine(folder_.path());
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        const Case& c = cases[i];
        SCOPED_TRACE(c.shape.Label());
        const std::string base = "T" + std::to_string(i);
        const RgbPicture source = convert_test::WritePcx(Path(base + ".PCX"), c.shape);
        bool cancelled = false;
        try {
            WriteTga(base + ".PCX", cancelled);
        } catch (const std::exception& e) {
            FAIL() << e.what();
        }
        const std::vector<uint8_t> tga = ReadBytes(Path(base + ".TGA"));
        ASSERT_GE(tga.size(), 18u);
        const uint32_t map_bytes = c.map_present ? 768 : 0;
        EXPECT_EQ(tga.size(), 18 + map_bytes + c.row_bytes * c.shape.height);
        EXPECT_EQ(tga[0], 0);
        EXPECT_EQ(tga[1], c.map_present);
        EXPECT_EQ(tga[2], c.image_type);
        EXPECT_EQ(Le16(tga, 5), c.map_present ? 256 : 0);
        EXPECT_EQ(tga[7], c.map_bits);
        EXPECT_EQ(Le16(tga, 12), c.shape.width);
        EXPECT_EQ(Le16(tga, 14), c.shape.height);
        EXPECT_EQ(tga[16], c.pixel_bits);
        EXPECT_EQ(tga[17], 32) << "the top row comes first";
        const uint32_t first_pixel = 18 + map_bytes;
        if (c.shape.kind == 24) {
            // Blue, green, red of the top-left pixel.
            EXPECT_EQ(uint32_t{tga[first_pixel + 2]} << 16 | uint32_t{tga[first_pixel + 1]} << 8 | tga[first_pixel],
                      source.Colour(0, 0));
        }
        if (c.map_present) {
            // The top-left pixel's index names its colour in the map; entries past the
            // picture's colours are black.
            const uint8_t* entry = &tga[18 + 3 * tga[first_pixel]];
            EXPECT_EQ(uint32_t{entry[2]} << 16 | uint32_t{entry[1]} << 8 | entry[0], source.Colour(0, 0));
            if (c.shape.kind == 4) {
                for (uint32_t b = 18 + 3 * 16; b < 18 + 768; ++b) ASSERT_EQ(tga[b], 0) << "map byte " << b;
            }
        }
    }
}

// Without extended memory the rows wait in VIZMOR.$$$ in the temporary directory while the
// BMP is written; with it no file is made. Either way nothing is left afterwards.
TEST_F(BmpTgaWriterTest, TheBmpStoreIsTheTemporaryFileOnlyWithoutExtendedMemory) {
    test_support::ScratchFolder temp;
    const PcxShape shape{8, 33, 40, 0};
    convert_test::WritePcx(Path("PIC.PCX"), shape);
    for (const bool xms : {false, true}) {
        SCOPED_TRACE(xms ? "extended memory" : "no extended memory");
        JobMachine machine(folder_.path(), [&](machine::Settings& s) { s.xms_kb = xms ? 1024 : 0; });
        int polls = 0;
        int polls_seeing_the_file = 0;
        machine.pc()->bus.SetService(0x16, [&](platform::Registers& r) {
            if (r.ah() == 0x01) {
                ++polls;
                if (fs::exists(temp.path() / "VIZMOR.$$$")) ++polls_seeing_the_file;
            }
            machine.pc()->keyboard->Service(r);
        });
        bool cancelled = false;
        WriteBmp("PIC.PCX", cancelled, true, temp.path().string() + "/");
        EXPECT_EQ(polls, 2 * shape.height) << "one look for Esc a row in each pass";
        EXPECT_EQ(polls_seeing_the_file, xms ? 0 : polls);
        EXPECT_TRUE(fs::is_empty(temp.path()));
        EXPECT_EQ(ReadBytes(Path("PIC.BMP")).size(), 1078u + 36 * 40);
    }
}

// Esc in either pass of the BMP writer: no target, no temporary file, the batch cancelled.
TEST_F(BmpTgaWriterTest, EscInEitherBmpPassLeavesNothing) {
    test_support::ScratchFolder temp;
    const PcxShape shape{24, 17, 10, 0};
    convert_test::WritePcx(Path("PIC.PCX"), shape);
    for (const int esc_at_poll : {3, 10, 14}) {
        SCOPED_TRACE("Esc at look " + std::to_string(esc_at_poll));
        JobMachine machine(folder_.path(), [&](machine::Settings& s) {
            s.xms_kb = 0;
            s.keys = "@wait=" + std::to_string(esc_at_poll) + " Esc";
        });
        bool cancelled = false;
        WriteBmp("PIC.PCX", cancelled, true, temp.path().string() + "/");
        EXPECT_TRUE(cancelled);
        EXPECT_FALSE(fs::exists(Path("PIC.BMP")));
        EXPECT_TRUE(fs::is_empty(temp.path()));
    }
}

}  // namespace
