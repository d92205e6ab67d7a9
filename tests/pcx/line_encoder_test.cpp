// Run-length encoding of scan lines, and its agreement with the decoder.

#include "pcx/line_encoder.h"

#include <gtest/gtest.h>

#include <random>
#include <vector>

#include "pcx/codec_buffers.h"
#include "pcx/line_decoder.h"
#include "tests/support/test_machine.h"

namespace {

using Bytes = std::vector<uint8_t>;

// Room for two bytes per line byte is the worst case, where every byte is 192 or more and becomes
// a count-of-one run; the one spare byte and the 0xAA fill let a stray write show up, and the
// result is cut to the length EncodeRuns returns.
Bytes Encode(const Bytes& line) {
    Bytes out(2 * line.size() + 1, 0xAA);
    out.resize(EncodeRuns(line.data(), static_cast<uint32_t>(line.size()), out.data()));
    return out;
}

Bytes Repeat(uint8_t value, std::size_t count) { return Bytes(count, value); }

Bytes Join(std::initializer_list<Bytes> parts) {
    Bytes all;
    for (const Bytes& part : parts) all.insert(all.end(), part.begin(), part.end());
    return all;
}

TEST(EncodeRunsTest, WritesRunsOfAtMost63AndEveryByteOf192OrMoreAsARun) {
    struct Case {
        const char* what;
        Bytes line;
        Bytes encoded;
    };
    // Worked numbers: a run of 63 is written as count byte 255 (0xC0 + 63) and its value. Of 64
    // equal bytes one is left over. A leftover 9 stands alone, but a leftover 250 could be read as
    // a count byte, so it becomes the run of one 193, 250.
    const Case cases[] = {
        {"a run of three", {5, 5, 5}, {195, 5}},
        {"single bytes below 192 stand alone", {1, 2}, {1, 2}},
        {"a single byte of 192 or more is a run of one", {200}, {193, 200}},
        {"a one-byte line", {7}, {7}},
        {"a single 192 at the end", {1, 192}, {1, 193, 192}},
        {"63 equal bytes", Repeat(9, 63), {255, 9}},
        {"64 equal bytes", Repeat(9, 64), {255, 9, 9}},
        {"64 equal bytes of 192 or more", Repeat(250, 64), {255, 250, 193, 250}},
        {"126 equal bytes", Repeat(9, 126), {255, 9, 255, 9}},
        {"a run broken after 63", Join({Repeat(4, 63), {4, 5}}), {255, 4, 4, 5}},
        {"runs across plane boundaries are one sequence", Join({Repeat(0, 3), Repeat(0, 3)}), {198, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(Encode(c.line), c.encoded);
    }
}

// Each line is decoded from half 0 with an all-zero half 1 behind it. The decoder is told exactly
// the line's length, so a matching decode and an end position equal to the encoded size show the
// runs add up to the line with nothing to spare.
TEST(EncodeRunsTest, RandomLinesDecodeBackAndNeverTakeMoreThanTwiceTheirLength) {
    std::mt19937 random(12345);
    const Bytes empty_half(RingHalfSize, 0);
    Bytes half(RingHalfSize, 0);
    for (int round = 0; round < 200; ++round) {
        // Lines with long runs, short runs and bytes of 192 or more.
        Bytes line(1 + random() % 3000);
        for (std::size_t i = 0; i < line.size();) {
            // One value in four is 192 or more and so needs run encoding; the rest are 0 to 7.
            const uint8_t value = static_cast<uint8_t>(random() % 4 == 0 ? 192 + random() % 64 : random() % 8);
            // Half the stretches are one or two bytes long, the rest up to 150, each cut to what
            // is left of the line.
            const std::size_t length = std::min<std::size_t>(line.size() - i, 1 + random() % (random() % 2 ? 2 : 150));
            std::fill_n(line.begin() + static_cast<std::ptrdiff_t>(i), length, value);
            i += length;
        }
        const Bytes encoded = Encode(line);
        ASSERT_LE(encoded.size(), 2 * line.size());
        std::copy(encoded.begin(), encoded.end(), half.begin());
        Bytes decoded(line.size());
        uint16_t pos = 0;
        DecodeRuns({{half.data(), empty_half.data()}}, 0, pos, static_cast<uint32_t>(line.size()), decoded.data(),
                   static_cast<uint32_t>(decoded.size()));
        ASSERT_EQ(decoded, line);
        ASSERT_EQ(pos, encoded.size()) << "an encoded line never runs past its own end";
    }
}

// EncodeLine needs the test machine and the allocated buffers before it runs. Here four 3s become
// 196, 3; the 200 becomes 193, 200; and the 1 stays bare: five bytes.
TEST(EncodeLineTest, EncodesWorkLineIntoEncodedLine) {
    test_support::TestMachine pc;
    ASSERT_TRUE(AllocateCodecBuffers());
    const Bytes line = {3, 3, 3, 3, 200, 1};
    std::copy(line.begin(), line.end(), WorkLine.begin());
    ASSERT_EQ(EncodeLine(6), 5);
    EXPECT_EQ(Bytes(EncodedLine.bytes, EncodedLine.bytes + 5), (Bytes{196, 3, 193, 200, 1}));
}

}  // namespace
