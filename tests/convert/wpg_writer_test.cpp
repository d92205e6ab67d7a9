// The WPG writer's format code: its run-length packets, its records and lengths byte by byte,
// and whole files read back by ImageMagick (and libwpg) for every kind it writes, odd and
// even widths, tight and padded PCX lines.

#include "convert/wpg_format.h"
#include "convert/wpg_rle.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <random>
#include <span>
#include <string>
#include <vector>

#include "pcx/codec_buffers.h"
#include "tests/convert/eps_wpg_rows.h"

namespace {

using eps_wpg_test::Bytes;
using eps_wpg_test::ExpectSamePixels;
using eps_wpg_test::FormatBench;
using eps_wpg_test::PixelsOf;
using test_support::ReadWithImageMagick;
using test_support::RgbPicture;
using test_support::RunCommand;

uint16_t Word(const Bytes& bytes, std::size_t at) { return static_cast<uint16_t>(bytes[at] | bytes[at + 1] << 8); }

Bytes Encode(const Bytes& row) {
    std::copy(row.begin(), row.end(), DecodedLine.begin());
    const uint16_t length = EncodeWpgRle(static_cast<uint16_t>(row.size()));
    return Bytes(EncodedLine.bytes, EncodedLine.bytes + length);
}

// Unpacks packets as a WPG reader does, until `row_bytes` bytes are out; a packet that would
// reach past them, or a header byte of 0 or 128 (runs of 255 and repeated rows to a reader),
// fails the test. Answers the row and moves `at` past its packets.
Bytes Unpack(std::span<const uint8_t> packets, std::size_t& at, std::size_t row_bytes) {
    Bytes row;
    while (row.size() < row_bytes) {
        if (at >= packets.size()) {
            ADD_FAILURE() << "the packets end inside a row";
            return row;
        }
        const uint8_t head = packets[at++];
        const std::size_t count = head & 0x7F;
        if (count == 0 || row.size() + count > row_bytes) {
            ADD_FAILURE() << "packet " << int(head) << " at " << at - 1 << " with " << row.size() << " of "
                          << row_bytes << " bytes of its row out";
            return row;
        }
        if (head & 0x80) {
            row.insert(row.end(), count, packets[at++]);
        } else {
            row.insert(row.end(), packets.begin() + at, packets.begin() + at + count);
            at += count;
        }
    }
    return row;
}

class WpgRleTest : public ::testing::Test {
protected:
    FormatBench bench_;  // EncodedLine lives on the program heap
};

TEST_F(WpgRleTest, KnownRowsGiveTheirPackets) {
    auto distinct = [](int n) {
        Bytes row;
        for (int i = 0; i < n; ++i) row.push_back(static_cast<uint8_t>(i));
        return row;
    };
    auto cat = [](std::initializer_list<Bytes> parts) {
        Bytes all;
        for (const Bytes& part : parts) all.insert(all.end(), part.begin(), part.end());
        return all;
    };
    const Bytes d125 = distinct(125);
    const struct {
        const char* what;
        Bytes row;
        Bytes packets;
    } cases[] = {
        {"300 equal bytes", Bytes(300, 7), {254, 7, 254, 7, 176, 7}},
        {"3 different bytes", {10, 20, 30}, {3, 10, 20, 30}},
        {"one byte", {0}, {1, 0}},
        {"two equal bytes", {128, 128}, {130, 128}},
        {"127 equal bytes: a full run and a single byte", Bytes(127, 9), {254, 9, 1, 9}},
        {"literals, a run, a literal", {1, 2, 5, 5, 5, 3}, {2, 1, 2, 131, 5, 1, 3}},
        {"126 different bytes: a full literal packet and one more", distinct(126),
         cat({{125}, d125, {1, 125}})},
        {"125 different bytes, then a run", cat({d125, Bytes(4, 200)}), cat({{125}, d125, {132, 200}})},
    };
    for (const auto& c : cases) EXPECT_EQ(Encode(c.row), c.packets) << c.what;
}

TEST_F(WpgRleTest, AnyRowComesBackWholeFromItsOwnPackets) {
    std::mt19937 random(5);
    for (int round = 0; round < 300; ++round) {
        // Rows of few values, so that runs of every length come up, up to the widest row.
        const std::size_t length = 1 + random() % (round < 250 ? 700 : MaxPcxWidth);
        const uint32_t values = 1 + random() % 4;
        Bytes row(length);
        for (uint8_t& byte : row) byte = static_cast<uint8_t>(random() % values * 60);
        const Bytes packets = Encode(row);
        std::size_t at = 0;
        ASSERT_EQ(Unpack(packets, at, row.size()), row) << "round " << round;
        EXPECT_EQ(at, packets.size()) << "bytes after the row's packets";
    }
}

// The records of a WPG file from offset 16: type and the offset of its data, and the length
// as the file states it (a byte, or 255 and a word, or 255, a word with the top bit and a
// word). Walking them checks that every length leads to the next record.
struct Record {
    uint8_t type;
    std::size_t data;
    std::size_t length;
};

std::vector<Record> Records(const Bytes& file) {
    std::vector<Record> records;
    std::size_t at = 16;
    while (at < file.size()) {
        Record record{file[at], at + 2, file[at + 1]};
        if (record.length == 255) {
            record.length = Word(file, at + 2);
            record.data = at + 4;
            if (record.length & 0x8000) {
                record.length = (record.length & 0x7FFF) << 16 | Word(file, at + 4);
                record.data = at + 6;
            }
        }
        records.push_back(record);
        at = record.data + record.length;
    }
    EXPECT_EQ(at, file.size()) << "the last record reaches past the end";
    return records;
}

class WpgLayoutTest : public ::testing::Test {
protected:
    Bytes WriteWpg(const pcx_corpus::Picture& picture) {
        WpgFormat format;
        return bench_.Write(bench_.Put(picture), format);
    }

    FormatBench bench_;
};

TEST_F(WpgLayoutTest, TwoHundredFiftySixColoursHaveTheirMapAtTwentyFourAndRowsAt816) {
    // 101 pixels in PCX lines of 106 bytes: the rows are cut to the 101 pixels.
    const pcx_corpus::Picture picture = pcx_corpus::PatternPicture("INDEX", 8, 101, 9, 106, 0xEE);
    const Bytes file = WriteWpg(picture);
    ASSERT_GT(file.size(), 818u);
    const Bytes head(file.begin(), file.begin() + 32);
    const Bytes expected_head = {255, 'W', 'P', 'C', 16, 0, 0, 0, 1, 22, 1, 0, 0, 0, 0, 0,   // file header
                                 15,  6,   1,   0,   101, 0, 9, 0,                             // start
                                 14,  255, 4,   3,   0, 0, 0, 1};                              // colour map
    EXPECT_EQ(head, expected_head);
    // The corpus's 256-colour palette: entry i is (i, 255 - i, 7i).
    for (int i = 0; i < 256; ++i) {
        ASSERT_EQ(file[32 + 3 * i], i);
        ASSERT_EQ(file[33 + 3 * i], 255 - i);
        ASSERT_EQ(file[34 + 3 * i], (7 * i) & 255);
    }
    EXPECT_EQ(file[800], 11);
    EXPECT_EQ(file[801], 255);
    const uint32_t length = (Word(file, 802) & 0x7FFFu) << 16 | Word(file, 804);
    EXPECT_EQ(Word(file, 802) & 0x8000, 0x8000);
    EXPECT_EQ(length, file.size() - 32 - 3 * 256 - 8);
    EXPECT_EQ(Word(file, 806), 101);
    EXPECT_EQ(Word(file, 808), 9);
    EXPECT_EQ(Word(file, 810), 8);
    EXPECT_EQ(Word(file, 812), 75);
    EXPECT_EQ(Word(file, 814), 75);
    EXPECT_EQ(file[file.size() - 2], 16);
    EXPECT_EQ(file[file.size() - 1], 0);

    // From 816 on, each row's packets give exactly its 101 colour indices (red = index).
    std::size_t at = 816;
    for (int y = 0; y < picture.height; ++y) {
        const Bytes row = Unpack(file, at, 101);
        for (int x = 0; x < 101; ++x) ASSERT_EQ(row[x], picture.rgb[3 * (y * 101 + x)]) << x << ", " << y;
    }
    EXPECT_EQ(at, file.size() - 2) << "the end record follows the last row";
}

TEST_F(WpgLayoutTest, EveryKindChainsItsRecordsAndCutsItsRowsToTheWidth) {
    const struct {
        int bits;
        uint16_t width, bytes_per_line;
        Bytes colour_map_head;  // the first colours of the map
        std::size_t row_bytes;
    } cases[] = {
        {1, 9, 6, {0, 0, 0, 255, 255, 255}, 2},
        {4, 9, 5, {0, 255, 0, 17, 242, 97}, 5},  // the corpus's own ColorMap
        {8, 9, 12, {0, 255, 0, 1, 254, 7}, 9},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE("bits " + std::to_string(c.bits));
        const Bytes file = WriteWpg(pcx_corpus::PatternPicture("KIND", c.bits, c.width, 3, c.bytes_per_line, 0xFF));
        const std::vector<Record> records = Records(file);
        ASSERT_EQ(records.size(), 4u);
        EXPECT_EQ(records[0].type, 15);
        EXPECT_EQ(records[1].type, 14);
        EXPECT_EQ(records[2].type, 11);
        EXPECT_EQ(records[3].type, 16);
        EXPECT_EQ(records[3].length, 0u);
        const std::size_t colours = std::size_t{1} << c.bits;
        EXPECT_EQ(Word(file, records[1].data + 2), colours);
        EXPECT_EQ(records[1].length, 3 * colours + 4);
        EXPECT_EQ(Bytes(file.begin() + records[1].data + 4, file.begin() + records[1].data + 10), c.colour_map_head);
        EXPECT_EQ(Word(file, records[2].data + 4), c.bits);
        std::size_t at = records[2].data + 10;
        for (int y = 0; y < 3; ++y) Unpack(file, at, c.row_bytes);
        EXPECT_EQ(at, records[3].data - 2) << "the rows hold more than " << c.row_bytes << " bytes each";
    }
}

// The pictures libwpg finds in `files`: its wpg2raw lists each bitmap as a BMP in base64,
// which Pillow decodes; one Python run for all files. Each file must hold exactly one bitmap.
std::vector<RgbPicture> ReadWithLibwpg(const std::vector<std::filesystem::path>& files) {
    std::string command =
        "/usr/bin/python3 -c 'import base64, io, re, subprocess, sys\n"
        "from PIL import Image\n"
        "for name in sys.argv[1:]:\n"
        "    listing = subprocess.run([\"wpg2raw\", name], capture_output=True, text=True, check=True).stdout\n"
        "    bitmaps = re.findall(r\"office:binary-data: ([A-Za-z0-9+/=]+)\", listing)\n"
        "    if len(bitmaps) != 1: sys.exit(name + \": \" + str(len(bitmaps)) + \" bitmaps\")\n"
        "    Image.open(io.BytesIO(base64.b64decode(bitmaps[0]))).convert(\"RGB\").save(name + \".ppm\", \"PPM\")\n"
        "'";
    for (const auto& file : files) command += " '" + file.string() + "'";
    RunCommand(command);
    std::vector<RgbPicture> pictures;
    for (const auto& file : files) pictures.push_back(test_support::ReadPpm(file.string() + ".ppm"));
    return pictures;
}

// The files as ImageMagick and libwpg show them, against the pixels of the source.
class WpgReadBackTest : public ::testing::Test {
protected:
    FormatBench bench_;
};

TEST_F(WpgReadBackTest, ImageMagickAndLibwpgShowTheSourcePixelsOfEveryKindAndWidth) {
    std::vector<pcx_corpus::Picture> pictures;
    std::vector<std::string> whats;
    std::vector<std::filesystem::path> files;
    for (int bits : {1, 4, 8}) {
        for (uint16_t width : {1, 2, 9, 101, 640}) {
            const uint16_t tight = static_cast<uint16_t>(bits == 8 ? width : (width + 7) / 8);
            for (uint16_t bytes_per_line : {tight, static_cast<uint16_t>(tight + 5)}) {
                const std::string name = "P" + std::to_string(pictures.size());
                pictures.push_back(pcx_corpus::PatternPicture(name, bits, width, 7, bytes_per_line, 0xA5));
                whats.push_back(std::to_string(bits) + " bits, " + std::to_string(width) + " wide, lines of " +
                                std::to_string(bytes_per_line));
                WpgFormat format;
                files.push_back(bench_.Save(name + ".WPG", bench_.Write(bench_.Put(pictures.back()), format)));
            }
        }
    }
    const std::vector<RgbPicture> libwpg = ReadWithLibwpg(files);
    ASSERT_EQ(libwpg.size(), files.size());
    for (std::size_t i = 0; i < files.size(); ++i) {
        SCOPED_TRACE(whats[i]);
        {
            SCOPED_TRACE("ImageMagick");
            ExpectSamePixels(ReadWithImageMagick(files[i]), PixelsOf(pictures[i]));
        }
        {
            SCOPED_TRACE("libwpg");
            ExpectSamePixels(libwpg[i], PixelsOf(pictures[i]));
        }
    }
}

TEST_F(WpgReadBackTest, ABitmapLongerThan64KbKeepsTheHighWordOfItsLength) {
    const pcx_corpus::Picture picture = pcx_corpus::PatternPicture("LARGE", 8, 640, 480, 640, 0);
    WpgFormat format;
    const Bytes file = bench_.Write(bench_.Put(picture), format);
    const uint32_t length = (Word(file, 802) & 0x7FFFu) << 16 | Word(file, 804);
    ASSERT_GT(length, 65535u);
    EXPECT_EQ(length, file.size() - 32 - 3 * 256 - 8);
    const auto wpg = bench_.Save("LARGE.WPG", file);
    ExpectSamePixels(ReadWithImageMagick(wpg), PixelsOf(picture));
    ExpectSamePixels(ReadWithLibwpg({wpg}).at(0), PixelsOf(picture));
}

}  // namespace
