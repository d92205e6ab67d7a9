// The TIF writer's format code: the image file directory, the strip tables and the colour map,
// and pictures of every kind read back by Pillow, ffmpeg and ImageMagick, with tiffinfo finding
// nothing to warn about.

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "convert/tif_format.h"
#include "tests/convert/lbm_tif_rows.h"
#include "tests/pcx/picture_pixels.h"

namespace {

using convert_test::Bytes;

// Reads a little-endian 32-bit value starting at `at`; the caller keeps `at + 3` inside the file.
uint32_t Le32(const Bytes& bytes, uint32_t at) {
    return uint32_t{bytes[at]} | uint32_t{bytes[at + 1]} << 8 | uint32_t{bytes[at + 2]} << 16 |
           uint32_t{bytes[at + 3]} << 24;
}
uint16_t Le16(const Bytes& bytes, uint32_t at) { return static_cast<uint16_t>(bytes[at] | bytes[at + 1] << 8); }

// One 12-byte directory entry: the tag, the field type, the count, and the four-byte value field.
struct Entry {
    uint16_t tag;
    uint16_t type;
    uint32_t count;
    uint32_t value;  // a SHORT from the first two bytes
};

// The entries of the first image file directory, in file order.
std::vector<Entry> DirectoryOf(const Bytes& file) {
    // A little-endian TIFF starts with "II" and 42, and bytes 4 to 7 give the offset of the first
    // directory.
    EXPECT_EQ(std::string(file.begin(), file.begin() + 2), "II");
    EXPECT_EQ(Le16(file, 2), 42);
    const uint32_t at = Le32(file, 4);
    const uint16_t count = Le16(file, at);
    std::vector<Entry> entries;
    for (uint32_t i = 0; i < count; ++i) {
        // Entries follow the directory's two-byte count, 12 bytes each, so entry 3 starts at `at +
        // 38`.
        const uint32_t entry = at + 2 + 12 * i;
        const uint16_t type = Le16(file, entry + 2);
        // Type 3 is SHORT, so only the first two bytes of the value field count; any other type
        // reads all four.
        entries.push_back({Le16(file, entry), type, Le32(file, entry + 4),
                           type == 3 ? Le16(file, entry + 8) : Le32(file, entry + 8)});
    }
    // The four bytes after the last entry hold the next directory's offset, and zero means there
    // is none.
    EXPECT_EQ(Le32(file, at + 2 + 12 * count), 0u) << "a further directory";
    return entries;
}

// A tag that turns up twice keeps its last entry, so the order and uniqueness checks are made on
// the vector, not on the map.
std::map<uint16_t, Entry> ByTag(const std::vector<Entry>& entries) {
    std::map<uint16_t, Entry> by_tag;
    for (const Entry& entry : entries) by_tag[entry.tag] = entry;
    return by_tag;
}

class TifWriterTest : public testing::Test {
protected:
    Bytes WriteTifOf(const pcx_corpus::Picture& picture) {
        TifFormat format;
        return convert_test::WriteThroughFormat(folder_.path(), picture, format);
    }
    // Lines are made tight, with no padding beyond the pixels of a row.
    static pcx_corpus::Picture Picture(int bits, uint16_t width, uint16_t height) {
        return pcx_corpus::PatternPicture("TIFF", bits, width, height, pcx_corpus::TightBytesPerLine(bits, width), 0);
    }

    test_support::ScratchFolder folder_;
    pcx_test::CodecMachine pc_{folder_.path()};
};

TEST_F(TifWriterTest, DirectoryInAscendingTagOrderWithAColourMapOnlyWhereThereIsOne) {
    struct Case {
        int bits;
        uint32_t bits_per_sample, photometric, samples;
        bool colour_map;
    };
    // Photometric 1 is BlackIsZero, 3 is a palette and 2 is RGB; 24 bits are three 8-bit samples.
    const Case cases[] = {
        {1, 1, 1, 1, false},  // bilevel, black is zero
        {4, 4, 3, 1, true},   // palette
        {8, 8, 3, 1, true},   // palette
        {24, 8, 2, 3, false}, // RGB
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.bits) + " bits");
        const Bytes file = WriteTifOf(Picture(c.bits, 37, 5));
        const std::vector<Entry> entries = DirectoryOf(file);
        std::vector<uint16_t> tags;
        for (const Entry& entry : entries) tags.push_back(entry.tag);
        // The tags must come in ascending order; the colour map, 320, is the twelfth and last
        // entry only for palette pictures.
        std::vector<uint16_t> expected_tags = {254, 256, 257, 258, 259, 262, 273, 277, 278, 279, 284};
        if (c.colour_map) expected_tags.push_back(320);
        EXPECT_EQ(tags, expected_tags);

        std::map<uint16_t, Entry> by_tag = ByTag(entries);
        EXPECT_EQ(by_tag[256].value, 37u);
        EXPECT_EQ(by_tag[257].value, 5u);
        EXPECT_EQ(by_tag[258].value, c.bits_per_sample);
        EXPECT_EQ(by_tag[259].value, 1u);
        EXPECT_EQ(by_tag[262].value, c.photometric);
        EXPECT_EQ(by_tag[277].value, c.samples);
        EXPECT_EQ(by_tag[278].value, 1u);
        EXPECT_EQ(by_tag[284].value, 1u);
        if (c.colour_map) {
            // The map holds three components per colour, so 4 bits give 3 << 4 = 48 values.
            EXPECT_EQ(by_tag[320].count, 3u << c.bits);
        }
    }
}

TEST_F(TifWriterTest, StripTablesPointAtRowsOneStripARow) {
    struct Case {
        int bits;
        uint16_t width;
        uint16_t height;
        uint32_t row_bytes;
        uint32_t first_row;
    };
    // The directory ends at 8 + 2 + 12n + 4, which is 146 for 11 entries and 158 for 12. The
    // tables come next and then the colour map at 2 bytes a value. For 4 bits, 9 x 3: 158 + 3
    // strips x 4 bytes x 2 tables (24) + 48 x 2 (96) puts the first row at 278.
    const Case cases[] = {
        {1, 640, 480, 80, 146 + 3840},         // 11 entries, no colour map
        {4, 9, 3, 5, 158 + 24 + 96},           // the ninth pixel in the fifth byte
        {8, 101, 4, 101, 158 + 32 + 1536},     //
        {24, 2, 6, 6, 146 + 48},               //
        {8, 9, 1, 9, 158 + 8 + 1536},          // one strip: offset and count in the entries
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.bits) + " bits, " + std::to_string(c.width) + " x " + std::to_string(c.height));
        const Bytes file = WriteTifOf(Picture(c.bits, c.width, c.height));
        // The rows follow one another with nothing after the last, so the file size is the first
        // row's offset plus height x row bytes.
        EXPECT_EQ(file.size(), c.first_row + c.row_bytes * c.height);
        std::map<uint16_t, Entry> by_tag = ByTag(DirectoryOf(file));
        const Entry offsets = by_tag[273];
        const Entry counts = by_tag[279];
        EXPECT_EQ(offsets.type, 4);
        EXPECT_EQ(counts.type, 4);
        EXPECT_EQ(offsets.count, c.height);
        EXPECT_EQ(counts.count, c.height);
        // A single LONG fits in the value field, so with one strip the offset and the byte count
        // are the values themselves, not offsets of tables.
        if (c.height == 1) {
            EXPECT_EQ(offsets.value, c.first_row);
            EXPECT_EQ(counts.value, c.row_bytes);
            continue;
        }
        for (uint32_t k = 0; k < c.height; ++k) {
            // Strip k starts k rows after the first, e.g. 278 + 2 x 5 = 288 for the third strip of
            // the 4-bit case.
            EXPECT_EQ(Le32(file, offsets.value + 4 * k), c.first_row + k * c.row_bytes) << "strip " << k;
            EXPECT_EQ(Le32(file, counts.value + 4 * k), c.row_bytes) << "strip " << k;
        }
    }
}

TEST_F(TifWriterTest, ColourMapHoldsAllRedsThenGreensThenBluesWith65535TheFullLevel) {
    for (const int bits : {4, 8}) {
        SCOPED_TRACE(std::to_string(bits) + " bits");
        const pcx_corpus::Picture picture = Picture(bits, 9, 2);
        const Bytes file = WriteTifOf(picture);
        const Entry map = ByTag(DirectoryOf(file))[320];
        // The source's palette: the header's 16 colours, or the 256 after the lines.
        const uint8_t* palette = bits == 4 ? &picture.file[16] : &picture.file[picture.file.size() - 768];
        const uint32_t colours = 1u << bits;
        for (uint32_t i = 0; i < colours; ++i) {
            for (uint32_t component = 0; component < 3; ++component) {
                // Every red comes first, then every green, then every blue. Multiplying by 257
                // spreads 0..255 over 0..65535, so 255 becomes 65535.
                EXPECT_EQ(Le16(file, map.value + 2 * (component * colours + i)), palette[3 * i + component] * 257)
                    << "entry " << i << ", component " << component;
            }
        }
    }
}

class TifRoundTripTest : public TifWriterTest, public testing::WithParamInterface<int> {};

TEST_P(TifRoundTripTest, PillowFfmpegAndImageMagickShowTheSourcePixelsAndTiffinfoHasNoWarning) {
    const std::vector<convert_test::Reader> readers = {
        convert_test::PillowReader(),
        convert_test::FfmpegReader(),
        convert_test::ReaderPerFile("imagemagick", "/usr/bin/convert {in} -strip -depth 8 ppm:{out}"),
    };
    const std::vector<std::filesystem::path> files = convert_test::ExpectRoundTrips(
        folder_.path(), GetParam(), [] { return std::make_unique<TifFormat>(); }, "TIF", readers);
    // tiffinfo -D reads every strip too; what it says on standard error is a warning.
    std::string tiffinfo = "tiffinfo -D";
    // Each path is put in single quotes so that the shell passes it as one argument.
    for (const std::filesystem::path& file : files) tiffinfo += " '" + file.string() + "'";
    // `2>&1 >/dev/null` points standard error at the captured output before standard output is
    // thrown away, so only what tiffinfo writes on standard error is compared with the empty
    // string.
    EXPECT_EQ(convert_test::OutputOf(tiffinfo + " 2>&1 >/dev/null"), "");
}

// Each kind runs as its own test, named Bits1, Bits4, Bits8 or Bits24.
INSTANTIATE_TEST_SUITE_P(Kinds, TifRoundTripTest, testing::Values(1, 4, 8, 24),
                         [](const testing::TestParamInfo<int>& info) { return "Bits" + std::to_string(info.param); });

}  // namespace
