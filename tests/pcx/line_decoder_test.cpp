// Run-length decoding of scan lines out of the two-half ring.

#include "pcx/line_decoder.h"

#include <gtest/gtest.h>

#include <random>
#include <vector>

#include "pcx/codec_buffers.h"
#include "tests/support/test_machine.h"

namespace {

using Bytes = std::vector<uint8_t>;

// Two ring halves; half 0 starts with `first`, half 1 with `second`, the rest 0xEE (a byte
// no test expects).
struct Ring {
    Ring(const Bytes& first, const Bytes& second = {}) : half{Bytes(RingHalfSize, 0xEE), Bytes(RingHalfSize, 0xEE)} {
        std::copy(first.begin(), first.end(), half[0].begin());
        std::copy(second.begin(), second.end(), half[1].begin());
    }
    RingHalves View() const { return {{half[0].data(), half[1].data()}}; }
    Bytes half[2];
};

struct RunCase {
    const char* what;
    Bytes encoded;
    uint32_t needed;
    Bytes line;        // the bytes stored, overshoot included
    uint16_t end_pos;  // the next unread byte
};

TEST(DecodeRunsTest, StoresDataBytesAndRunsAndStopsOnceTheLineIsFull) {
    const RunCase cases[] = {
        {"data bytes below 192", {1, 2, 191}, 3, {1, 2, 191}, 3},
        {"a run", {0xC3, 7, 9}, 4, {7, 7, 7, 9}, 3},
        {"a count stores 192 or more", {0xC1, 0xC0, 0xC2, 0xFF}, 3, {0xC0, 0xFF, 0xFF}, 4},
        {"a run crossing the end of the line is completed", {0xFF, 5, 6}, 10, Bytes(63, 5), 2},
        {"a count of 0 consumes its value and stores nothing", {0xC0, 9, 4, 0xC0, 9, 5}, 2, {4, 5}, 6},
        {"the next line starts after the run", {1, 0xC4, 2}, 3, {1, 2, 2, 2, 2}, 3},
    };
    for (const RunCase& c : cases) {
        SCOPED_TRACE(c.what);
        const Ring ring(c.encoded);
        Bytes out(200, 0xAA);
        uint16_t pos = 0;
        DecodeRuns(ring.View(), 0, pos, c.needed, out.data(), out.size());
        EXPECT_EQ(Bytes(out.begin(), out.begin() + c.line.size()), c.line);
        EXPECT_EQ(out[c.line.size()], 0xAA) << "stored past the line and its run";
        EXPECT_EQ(pos, c.end_pos);
    }
}

TEST(DecodeRunsTest, GoesOnInTheOtherHalfAfterTheLastIndex) {
    // A run whose count byte is the last of half 0 and whose value is the first of half 1.
    Ring ring({});
    ring.half[0][RingHalfSize - 2] = 3;
    ring.half[0][RingHalfSize - 1] = 0xC4;
    ring.half[1][0] = 8;
    ring.half[1][1] = 9;
    Bytes out(16, 0);
    uint16_t pos = RingHalfSize - 2;
    DecodeRuns(ring.View(), 0, pos, 6, out.data(), out.size());
    EXPECT_EQ(Bytes(out.begin(), out.begin() + 6), (Bytes{3, 8, 8, 8, 8, 9}));
    EXPECT_EQ(pos, 2);  // down from where it started: the caller sees the switch

    // And from half 1 back into half 0.
    ring.half[1][RingHalfSize - 1] = 4;
    ring.half[0][0] = 5;
    pos = RingHalfSize - 1;
    DecodeRuns(ring.View(), 1, pos, 2, out.data(), out.size());
    EXPECT_EQ(out[0], 4);
    EXPECT_EQ(out[1], 5);
    EXPECT_EQ(pos, 1);
}

TEST(DecodeRunsTest, NeverStoresBeyondTheCapacity) {
    const Ring ring({0xFF, 1, 0xFF, 2});
    Bytes out(100, 0xAA);
    uint16_t pos = 0;
    DecodeRuns(ring.View(), 0, pos, 70, out.data(), 70);
    EXPECT_EQ(out[62], 1);
    EXPECT_EQ(out[63], 2);
    EXPECT_EQ(out[69], 2);
    EXPECT_EQ(out[70], 0xAA);
    EXPECT_EQ(pos, 4);
}

TEST(DecodeRunsTest, ALineOfEmptyRunsEndsWithinOneHalfAndIsCompletedWithZeros) {
    // Nothing but counts of 0: the line can never fill, and decoding must not wrap through
    // both halves into bytes of an earlier block.
    Ring ring({});
    for (auto& half : ring.half) std::fill(half.begin(), half.end(), 0xC0);
    Bytes out(10, 0xAA);
    uint16_t pos = 7;
    DecodeRuns(ring.View(), 0, pos, 10, out.data(), out.size());
    EXPECT_EQ(out, Bytes(10, 0));
    EXPECT_LT(pos, 7);  // moved into half 1 once, and no further
}

// Decoding byte by byte as the format says: what DecodeRuns must store, however it goes about it.
struct Reference {
    Bytes out;
    uint16_t pos;
};

Reference DecodeByteByByte(const Ring& ring, uint8_t which, uint16_t pos, uint32_t needed, Bytes out) {
    const uint32_t capacity = static_cast<uint32_t>(out.size());
    needed = std::min(needed, capacity);
    uint32_t consumed = 0;
    uint32_t stored = 0;
    auto next_byte = [&]() {
        const uint8_t byte = ring.half[which][pos];
        ++consumed;
        if (++pos == RingHalfSize) {
            pos = 0;
            which ^= 1;
        }
        return byte;
    };
    while (stored < needed && consumed < RingHalfSize - 1) {
        const uint8_t byte = next_byte();
        if (byte < 0xC0) {
            out[stored++] = byte;
        } else if (consumed < RingHalfSize - 1) {
            const uint8_t value = next_byte();
            for (uint32_t i = 0; i < (byte & 0x3Fu) && stored < capacity; ++i) out[stored++] = value;
        }
    }
    for (; stored < needed; ++stored) out[stored] = 0;
    return {out, pos};
}

// Encoded data of every texture: data bytes, counts of one in a row (as photographs have
// them), long and short runs, counts of 0; lines that start anywhere, near the end of a half
// too, and lines longer than the ring holds.
TEST(DecodeRunsTest, StoresWhatByteByByteDecodingStores) {
    std::mt19937 random(12);
    auto pick = [&](uint32_t below) { return static_cast<uint32_t>(random() % below); };
    for (uint32_t texture = 0; texture < 4; ++texture) {
        SCOPED_TRACE(testing::Message() << "texture " << texture);
        Ring ring({});
        for (auto& half : ring.half) {
            for (std::size_t i = 0; i < half.size();) {
                const uint32_t kind = texture == 3 ? pick(3) : texture;
                if (kind == 0) {  // data bytes
                    half[i++] = static_cast<uint8_t>(pick(0xC0));
                } else if (kind == 1) {  // a stretch of counts of one
                    for (uint32_t n = pick(12); n > 0 && i < half.size(); --n) {
                        half[i++] = 0xC1;
                        if (i < half.size()) half[i++] = static_cast<uint8_t>(0xC0 + pick(64));
                    }
                } else {  // a run of any count, 0 included
                    half[i++] = static_cast<uint8_t>(0xC0 + (pick(8) == 0 ? pick(64) : pick(20)));
                    if (i < half.size()) half[i++] = static_cast<uint8_t>(pick(256));
                }
            }
        }
        for (int line = 0; line < 150; ++line) {
            const uint8_t which = static_cast<uint8_t>(pick(2));
            const uint16_t pos =
                static_cast<uint16_t>(pick(3) == 0 ? RingHalfSize - 1 - pick(40) : pick(RingHalfSize));
            const uint32_t needed = pick(20) == 0 ? 60000 + pick(30000) : 1 + pick(pick(2) == 0 ? 40 : 4000);
            const uint32_t capacity = pick(2) == 0 ? needed + MaxRunOvershoot : needed + pick(3);
            SCOPED_TRACE(testing::Message() << "half " << int{which} << " at " << pos << ", " << needed
                                            << " bytes needed, room for " << capacity);
            const Bytes before(capacity, 0xAA);
            const Reference expected = DecodeByteByByte(ring, which, pos, needed, before);
            Bytes out = before;
            uint16_t end = pos;
            DecodeRuns(ring.View(), which, end, needed, out.data(), static_cast<uint32_t>(out.size()));
            ASSERT_EQ(end, expected.pos);
            ASSERT_EQ(out, expected.out);
        }
    }
}

class NamedDecoderTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(AllocateCodecBuffers()); }
    void Load(const Bytes& encoded) { std::copy(encoded.begin(), encoded.end(), RingBuffer[0].bytes); }
    test_support::TestMachine pc;
};

// The bit planes keep the bits of the picture's pixels and lose every bit past the width,
// however much padding a plane has; a plane too short for the width keeps all its bits.
TEST_F(NamedDecoderTest, TheBitPlanesLoseEveryBitPastTheWidth) {
    struct Case {
        uint16_t width;
        uint16_t bytes_per_line;
    };
    const Case cases[] = {{100, 13}, {100, 14}, {100, 16}, {96, 14}, {1, 2}, {7, 1}, {100, 12}, {16, 2}};
    // Bit b (0 leftmost) of byte i of a plane is pixel 8i + b: set when it lies within the width.
    auto expected_byte = [](const Case& c, int i) {
        uint8_t bits = 0;
        for (int b = 0; b < 8; ++b) {
            if (8 * i + b < c.width) bits |= static_cast<uint8_t>(0x80 >> b);
        }
        return bits;
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.width << " pixels, " << c.bytes_per_line << " bytes a plane");
        for (uint32_t planes : {4u, 1u}) {
            Bytes all_set;  // every byte of every plane 0xFF, in runs of one
            for (uint32_t i = 0; i < planes * c.bytes_per_line; ++i) all_set.insert(all_set.end(), {0xC1, 0xFF});
            Load(all_set);
            uint16_t pos = 0;
            if (planes == 4) {
                DecodePlanarLine(0, pos, c.bytes_per_line, c.width);
            } else {
                DecodeMonoLine(0, pos, c.bytes_per_line, c.width);
            }
            EXPECT_EQ(pos, all_set.size());
            for (uint32_t plane = 0; plane < planes; ++plane) {
                for (int i = 0; i < c.bytes_per_line; ++i) {
                    ASSERT_EQ(DecodedLine[plane * c.bytes_per_line + i], expected_byte(c, i))
                        << planes << " planes, plane " << plane << ", byte " << i;
                }
            }
        }
    }
}

TEST_F(NamedDecoderTest, EachKindStoresItsPlanes) {
    Bytes planar;
    for (int plane = 0; plane < 4; ++plane) planar.insert(planar.end(), {0xCD, 0x3C});
    Load(planar);
    uint16_t pos = 0;
    DecodePlanarLine(0, pos, 13, 104);
    EXPECT_EQ(Bytes(DecodedLine.begin(), DecodedLine.begin() + 52), Bytes(52, 0x3C));
    EXPECT_EQ(pos, 8);

    Load({0xC5, 3});
    pos = 0;
    DecodeIndexedLine(0, pos, 5);
    EXPECT_EQ(Bytes(DecodedLine.begin(), DecodedLine.begin() + 5), Bytes(5, 3));

    Load({0xC2, 1, 0xC2, 2, 0xC2, 3});
    pos = 0;
    DecodeRgbLine(0, pos, 2);
    EXPECT_EQ(Bytes(DecodedLine.begin(), DecodedLine.begin() + 6), (Bytes{1, 1, 2, 2, 3, 3}));
    EXPECT_EQ(pos, 6);
}

}  // namespace
