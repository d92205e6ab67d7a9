// The LBM writer's format code: ByteRun1 packets, bit planes, the chunks of the IFF file, and
// pictures of every kind read back by ilbmtoppm and ffmpeg.

#include <gtest/gtest.h>

#include <algorithm>
#include <numeric>
#include <string>
#include <vector>

#include "convert/bit_planes.h"
#include "convert/byte_run1_encoder.h"
#include "convert/lbm_format.h"
#include "pcx/codec_buffers.h"
#include "tests/convert/lbm_tif_rows.h"
#include "tests/pcx/picture_pixels.h"

namespace {

using convert_test::Bytes;

uint32_t Be32(const Bytes& bytes, uint32_t at) {
    return uint32_t{bytes[at]} << 24 | uint32_t{bytes[at + 1]} << 16 | uint32_t{bytes[at + 2]} << 8 | bytes[at + 3];
}

Bytes Encoded(uint16_t plane_bytes, uint16_t planes, const Bytes& line) {
    std::copy(line.begin(), line.end(), DecodedLine.begin());
    const uint32_t count = EncodeByteRun1(plane_bytes, planes);
    return Bytes(EncodedLine.bytes, EncodedLine.bytes + count);
}

Bytes Repeated(std::size_t count, uint8_t value) { return Bytes(count, value); }
Bytes Counting(std::size_t count, uint8_t first) {
    Bytes bytes(count);
    std::iota(bytes.begin(), bytes.end(), first);
    return bytes;
}
Bytes Joined(std::initializer_list<Bytes> parts) {
    Bytes all;
    for (const Bytes& part : parts) all.insert(all.end(), part.begin(), part.end());
    return all;
}

class LbmWriterTest : public testing::Test {
protected:
    test_support::ScratchFolder folder_;
    pcx_test::CodecMachine pc_{folder_.path()};
};

TEST_F(LbmWriterTest, ByteRun1PacketsStayWithinTheirLimitsAndPlaneRows) {
    struct Case {
        const char* about;
        uint16_t plane_bytes;
        uint16_t planes;
        Bytes line;
        Bytes packets;
    };
    const Case cases[] = {
        {"ten equal bytes are one packet", 10, 1, Repeated(10, 7), {247, 7}},
        {"two equal bytes already make a run", 2, 1, {9, 9}, {255, 9}},
        {"one byte is a literal", 1, 1, {42}, {0, 42}},
        {"a run of 128 is the longest", 128, 1, Repeated(128, 3), {129, 3}},
        {"a run of 129 goes on as a literal", 129, 1, Repeated(129, 3), {129, 3, 0, 3}},
        {"130 distinct bytes: literals of 127 and 3", 130, 1, Counting(130, 0),
         Joined({{126}, Counting(127, 0), {2, 127, 128, 129}})},
        {"a literal ends where a run starts", 5, 1, {1, 2, 5, 5, 5}, {1, 1, 2, 254, 5}},
        {"a run does not go on into the next plane row", 3, 2, {1, 4, 4, 4, 4, 6}, {0, 1, 255, 4, 255, 4, 0, 6}},
        {"a literal does not go on into the next plane row", 2, 2, {1, 2, 3, 4}, {1, 1, 2, 1, 3, 4}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Encoded(c.plane_bytes, c.planes, c.line), c.packets) << c.about;
    }
}

TEST_F(LbmWriterTest, ByteRun1RunsAndLiteralsEndAtTheirExactByteWhateverTheirLength) {
    // Runs and literals of every length a packet holds, each followed by what ends it: the
    // encoder's scans go eight bytes at a time, so every end position within eight is met.
    const auto encoded_alone = [](const Bytes& row) {
        return Encoded(static_cast<uint16_t>(row.size()), 1, row);
    };
    for (uint8_t length = 2; length <= 128; ++length) {
        const Bytes row = Joined({Repeated(length, 7), Counting(3, 20)});
        EXPECT_EQ(encoded_alone(row), Joined({{static_cast<uint8_t>(257 - length), 7, 2}, Counting(3, 20)}))
            << "a run of " << int{length};
    }
    for (uint8_t length = 1; length <= 127; ++length) {
        // The shortest run ends it: two equal bytes, then another.
        const Bytes row = Joined({Counting(length, 0), {200, 200, 201}});
        EXPECT_EQ(encoded_alone(row),
                  Joined({{static_cast<uint8_t>(length - 1)}, Counting(length, 0), {255, 200, 0, 201}}))
            << "a literal of " << int{length};
    }
}

TEST_F(LbmWriterTest, BitPlanesHoldOneBitOfEveryPixelLeftmostPixelInBit7) {
    // Nine pixels, two bytes a plane row: pixel 8 stands in bit 7 of each plane's second byte;
    // the pixels after it are 0 here.
    const Bytes pixels = {0x01, 0x80, 0xFF, 0x00, 0x02, 0x40, 0x03, 0xC0, 0x81};
    DecodedLine.fill(0);
    std::copy(pixels.begin(), pixels.end(), DecodedLine.begin());
    BytesToBitPlanes(9, 2);
    const Bytes planes(DecodedLine.begin(), DecodedLine.begin() + 16);
    const Bytes expected = {
        0b10100010, 0x80,  // bit 0
        0b00101010, 0x00,  // bit 1
        0b00100000, 0x00,  // bit 2 to bit 5: only the 0xFF pixel
        0b00100000, 0x00,  //
        0b00100000, 0x00,  //
        0b00100000, 0x00,  //
        0b00100101, 0x00,  // bit 6
        0b01100001, 0x80,  // bit 7
    };
    EXPECT_EQ(planes, expected);
}

TEST_F(LbmWriterTest, TrueColourBitPlanesOfTheWidestPictureFitTheLineBuffers) {
    // 3801 pixels: 24 planes of 476 bytes, more than one line buffer holds.
    constexpr uint16_t kWidth = MaxPcxWidth;
    const uint16_t plane_bytes = LbmFormat::PlaneRowBytes(kWidth);
    ASSERT_EQ(plane_bytes, 476);
    const auto level = [](uint32_t colour, uint32_t x) { return static_cast<uint8_t>(x * (3 + 2 * colour) + colour * 50); };
    for (uint32_t colour = 0; colour < 3; ++colour) {
        for (uint32_t x = 0; x < kWidth; ++x) DecodedLine[colour * kWidth + x] = level(colour, x);
    }
    RgbToBitPlanes(kWidth, plane_bytes);
    for (uint32_t plane = 0; plane < 24; ++plane) {
        for (uint32_t x = 0; x < kWidth; ++x) {
            const bool bit = (DecodedLine[plane * plane_bytes + x / 8] >> (7 - x % 8)) & 1;
            ASSERT_EQ(bit, (level(plane / 8, x) >> (plane % 8)) & 1) << "plane " << plane << ", pixel " << x;
        }
    }
}

// The chunks of an IFF FORM: each chunk's data, its length, and the pad byte after an odd one.
struct Chunk {
    std::string id;
    uint32_t data;  // offset of the chunk's data
    uint32_t length;
};

std::vector<Chunk> ChunksOf(const Bytes& file) {
    std::vector<Chunk> chunks;
    EXPECT_GE(file.size(), 12u);
    if (file.size() < 12) return chunks;
    EXPECT_EQ(std::string(file.begin(), file.begin() + 4), "FORM");
    EXPECT_EQ(Be32(file, 4), file.size() - 8) << "the FORM length";
    EXPECT_EQ(std::string(file.begin() + 8, file.begin() + 12), "ILBM");
    uint32_t at = 12;
    while (at + 8 <= file.size()) {
        const Chunk chunk{std::string(file.begin() + at, file.begin() + at + 4), at + 8, Be32(file, at + 4)};
        chunks.push_back(chunk);
        at = chunk.data + chunk.length + chunk.length % 2;
    }
    EXPECT_EQ(at, file.size()) << "the chunks, pad bytes included, end with the file";
    return chunks;
}

// Decodes a BODY row by row, plane row by plane row; a packet that would run past its plane
// row fails the test. Answers the plane rows.
std::vector<Bytes> PlaneRowsOf(const Bytes& file, const Chunk& body, uint32_t plane_bytes, uint32_t rows) {
    std::vector<Bytes> plane_rows;
    uint32_t at = body.data;
    const uint32_t end = body.data + body.length;
    for (uint32_t n = 0; n < rows; ++n) {
        Bytes row;
        while (row.size() < plane_bytes && at < end) {
            const uint8_t control = file[at++];
            EXPECT_NE(control, 128) << "control byte 128";
            const uint32_t count = control < 128 ? control + 1u : 257u - control;
            if (control < 128) {
                row.insert(row.end(), file.begin() + at, file.begin() + std::min(at + count, end));
                at += count;
            } else {
                row.insert(row.end(), count, file[at++]);
            }
        }
        EXPECT_EQ(row.size(), plane_bytes) << "plane row " << n << " ends inside a packet";
        plane_rows.push_back(row);
    }
    EXPECT_EQ(at, end) << "the BODY holds more than its rows";
    return plane_rows;
}

Bytes WriteLbmOf(const std::filesystem::path& folder, const pcx_corpus::Picture& picture) {
    LbmFormat format;
    return convert_test::WriteThroughFormat(folder, picture, format);
}

TEST_F(LbmWriterTest, ChunksHeaderAndColourMapOfEveryKind) {
    struct Case {
        int bits;
        uint16_t width;
        uint16_t height;
        uint32_t body_at;      // where the BODY chunk starts
        uint16_t plane_bytes;  // the ILBM row length
    };
    const Case cases[] = {
        {8, 320, 200, 816, 40},  // CMAP of 768 bytes; the body's data at 824
        {8, 100, 4, 816, 14},    // 100 pixels are 7 words, not 13 bytes
        {24, 33, 3, 40, 6},      // no CMAP
        {1, 17, 5, 54, 4},       // CMAP of black and white
        {4, 101, 6, 96, 14},     // CMAP of 16 colours
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.bits) + " bits, " + std::to_string(c.width) + " pixels");
        const pcx_corpus::Picture picture = pcx_corpus::PatternPicture(
            "CHUNKS", c.bits, c.width, c.height, pcx_corpus::TightBytesPerLine(c.bits, c.width), 0);
        const Bytes file = WriteLbmOf(folder_.path(), picture);
        const std::vector<Chunk> chunks = ChunksOf(file);
        const std::vector<std::string> ids = c.bits == 24 ? std::vector<std::string>{"BMHD", "BODY"}
                                                          : std::vector<std::string>{"BMHD", "CMAP", "BODY"};
        ASSERT_EQ(chunks.size(), ids.size());
        for (std::size_t i = 0; i < ids.size(); ++i) EXPECT_EQ(chunks[i].id, ids[i]);

        const Bytes header(file.begin() + 20, file.begin() + 40);
        const Bytes expected_header = {
            static_cast<uint8_t>(c.width >> 8), static_cast<uint8_t>(c.width), 0, static_cast<uint8_t>(c.height),
            0, 0, 0, 0, static_cast<uint8_t>(c.bits), 0, 1, 0, 0, 255, 13, 10,
            static_cast<uint8_t>(c.width >> 8), static_cast<uint8_t>(c.width), 0, static_cast<uint8_t>(c.height)};
        EXPECT_EQ(chunks[0].length, 20u);
        EXPECT_EQ(header, expected_header);

        if (c.bits != 24) {
            // The colour map is the source's: from the 256-colour palette after the lines, the
            // header's 16 colours, or black and white.
            const std::size_t entries = std::size_t{1} << c.bits;
            Bytes expected_map(3 * entries, 0);
            if (c.bits == 1) std::fill(expected_map.begin() + 3, expected_map.end(), 255);
            if (c.bits == 4) std::copy_n(picture.file.begin() + 16, 48, expected_map.begin());
            if (c.bits == 8) std::copy_n(picture.file.end() - 768, 768, expected_map.begin());
            EXPECT_EQ(Bytes(file.begin() + chunks[1].data, file.begin() + chunks[1].data + chunks[1].length),
                      expected_map);
        }

        const Chunk& body = chunks.back();
        EXPECT_EQ(body.data - 8, c.body_at);
        PlaneRowsOf(file, body, c.plane_bytes, uint32_t{c.height} * c.bits);
    }
}

TEST_F(LbmWriterTest, AnOddBodyIsFollowedByAPadByteThatTheFormCounts) {
    int odd_bodies = 0;
    for (const int bits : {1, 4}) {
        for (const pcx_corpus::Picture& picture : convert_test::RoundTripPictures(bits)) {
            SCOPED_TRACE(picture.name);
            const Bytes file = WriteLbmOf(folder_.path(), picture);
            const std::vector<Chunk> chunks = ChunksOf(file);
            ASSERT_FALSE(chunks.empty());
            const Chunk& body = chunks.back();
            EXPECT_EQ(body.id, "BODY");
            if (body.length % 2 == 0) continue;
            ++odd_bodies;
            EXPECT_EQ(body.data + body.length + 1, file.size());
            EXPECT_EQ(file.back(), 0);
        }
    }
    EXPECT_GT(odd_bodies, 0) << "no picture had a body of odd length";
}

class LbmRoundTripTest : public LbmWriterTest, public testing::WithParamInterface<int> {};

TEST_P(LbmRoundTripTest, IlbmtoppmAndFfmpegShowTheSourcePixels) {
    const std::vector<convert_test::Reader> readers = {
        convert_test::ReaderPerFile("ilbmtoppm", "ilbmtoppm {in} 2>/dev/null | pamdepth 255 | ppmtoppm > {out}"),
        convert_test::FfmpegReader(),
    };
    convert_test::ExpectRoundTrips(
        folder_.path(), GetParam(), [] { return std::make_unique<LbmFormat>(); }, "LBM", readers);
}

INSTANTIATE_TEST_SUITE_P(Kinds, LbmRoundTripTest, testing::Values(1, 4, 8, 24),
                         [](const testing::TestParamInfo<int>& info) { return "Bits" + std::to_string(info.param); });

}  // namespace
