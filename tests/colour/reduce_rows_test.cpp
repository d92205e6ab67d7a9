// The row pieces of the colour reduction: the fixed target palettes, the nearest EGA colour of
// each level combination, the shares of Floyd-Steinberg and Burkes at the row edges with
// saturation, and whole rows mapped with the errors they leave in the next row.

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <vector>

#include "colour/error_spread.h"
#include "colour/map_row.h"
#include "colour/target_palette.h"
#include "pcx/codec_buffers.h"
#include "pcx/codec_tables.h"
#include "tests/colour/reduce_reference.h"

namespace {

using Bytes = std::vector<uint8_t>;

using reduce_reference::kEgaColours;

class ReduceRowsTest : public testing::Test {
protected:
    ReduceRowsTest() { InitCodecTables(); }
};

TEST_F(ReduceRowsTest, SixteenColourPaletteIsTheStandardEgaColours) {
    BuildTargetPalette(4);
    for (int i = 0; i < 16; ++i) {
        EXPECT_EQ((std::array<uint8_t, 3>{TargetPalette[3 * i], TargetPalette[3 * i + 1], TargetPalette[3 * i + 2]}),
                  kEgaColours[i])
            << "colour " << i;
    }
}

TEST_F(ReduceRowsTest, LevelToEgaPicksTheNearestStandardColour) {
    BuildTargetPalette(4);
    // Levels (1, 1, 1) are dark gray, (2, 2, 2) light gray, (3, 0, 0) is nearest to the
    // primary red of colour 4, (3, 3, 3) white.
    const std::pair<int, int> examples[] = {{0, 0}, {21, 8}, {42, 7}, {48, 4}, {63, 15}};
    for (const auto& [t, index] : examples) EXPECT_EQ(LevelToEga[t], index) << "t = " << t;
    // Each standard colour's own levels (0, 85, 170, 255 are levels 0 to 3) find that colour.
    for (int i = 0; i < 16; ++i) {
        const int t = 16 * (kEgaColours[i][0] / 85) + 4 * (kEgaColours[i][1] / 85) + kEgaColours[i][2] / 85;
        EXPECT_EQ(LevelToEga[t], i) << "colour " << i;
    }
    // Every combination of levels, against the distance of the weights worked out apart.
    for (int t = 0; t < 64; ++t) {
        EXPECT_EQ(LevelToEga[t], reduce_reference::NearestEga(t >> 4, (t >> 2) & 3, t & 3)) << "t = " << t;
    }
}

TEST_F(ReduceRowsTest, TwoHundredFiftySixColourPaletteIsTheThreeThreeTwoRamp) {
    BuildTargetPalette(8);
    const std::pair<int, std::array<uint8_t, 3>> entries[] = {
        {0, {0, 0, 0}}, {204, {192, 96, 0}}, {139, {128, 64, 192}}, {28, {0, 224, 0}}, {255, {224, 224, 192}}};
    for (const auto& [i, colour] : entries) {
        EXPECT_EQ((std::array<uint8_t, 3>{TargetPalette[3 * i], TargetPalette[3 * i + 1], TargetPalette[3 * i + 2]}),
                  colour)
            << "entry " << i;
    }
}

// One spread call on rows whose bytes all start at `start`: the bytes it changes and their
// new values; every other byte of the two rows must keep `start`.
TEST_F(ReduceRowsTest, SharesReachTheirNeighboursWithinTheRowAndSaturate) {
    struct Change {
        bool next_row;
        int at;
        uint8_t value;
    };
    struct Case {
        const char* about;
        bool burkes;
        uint16_t offset;
        int16_t error;
        uint16_t pixels;
        uint8_t start;
        std::vector<Change> changes;
    };
    const Case cases[] = {
        {"red error 8 of a middle pixel: 3 right, 1 below left, 2 below, 0 below right", false, 3, 8, 3, 100,
         {{false, 6, 103}, {true, 0, 101}, {true, 3, 102}}},
        {"the first pixel loses its share below left", false, 0, 8, 3, 100, {{false, 3, 103}, {true, 0, 102}}},
        {"the last pixel loses its shares to the right; a negative error subtracts", false, 6, -160, 3, 100,
         {{true, 3, 70}, {true, 6, 50}}},
        {"Burkes reaches two pixels either side", true, 7, 31, 5, 100,
         {{false, 10, 108}, {false, 13, 104}, {true, 1, 102}, {true, 4, 104}, {true, 7, 108}, {true, 10, 104},
          {true, 13, 102}}},
        {"Burkes from the last of two pixels", true, 5, -255, 2, 100, {{true, 2, 68}, {true, 5, 36}}},
        {"Burkes one pixel wide keeps only the share below", true, 1, 50, 1, 100, {{true, 1, 112}}},
        {"sums above 255 stop at 255", false, 0, 100, 2, 250, {{false, 3, 255}, {true, 0, 255}, {true, 3, 255}}},
        {"differences below 0 stop at 0", false, 0, -100, 2, 20, {{false, 3, 0}, {true, 0, 0}, {true, 3, 14}}},
    };
    constexpr int kChecked = 24;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.about);
        std::fill_n(WorkLine.begin(), kChecked, c.start);
        std::fill_n(AuxLine.begin(), kChecked, c.start);
        if (c.burkes) {
            SpreadBurkes(c.offset, c.error, c.pixels);
        } else {
            SpreadFloydSteinberg(c.offset, c.error, c.pixels);
        }
        Bytes work(kChecked, c.start), aux(kChecked, c.start);
        for (const Change& change : c.changes) (change.next_row ? aux : work)[change.at] = change.value;
        EXPECT_EQ(Bytes(WorkLine.begin(), WorkLine.begin() + kChecked), work);
        EXPECT_EQ(Bytes(AuxLine.begin(), AuxLine.begin() + kChecked), aux);
    }
}

TEST_F(ReduceRowsTest, MappedRowsLeaveIndicesInFrontAndErrorsInTheNextRow) {
    struct Case {
        const char* about;
        uint8_t bits;
        uint8_t method;
        Bytes row;    // triples
        Bytes below;  // triples of the next row before
        Bytes indices;
        Bytes below_after;
    };
    const Case cases[] = {
        {"(200, 100, 50) is index 204; remapping leaves the next row alone", 8, kRemapColours, {200, 100, 50},
         {10, 10, 10}, {204}, {10, 10, 10}},
        {"one pixel wide, Floyd-Steinberg keeps only the 5/16 below: 8, 4, 50 give 2, 1, 16", 8,
         kFloydSteinbergDither, {200, 100, 50}, {10, 10, 10}, {204}, {12, 11, 26}},
        {"one pixel wide, Burkes keeps only the 4/16 below: 2, 1, 12", 8, kBurkesDither, {200, 100, 50},
         {10, 10, 10}, {204}, {12, 11, 22}},
        // Pixel 1 receives 3, 2, 22 and passes 1, 0, 4 below left and 1, 1, 7 below.
        {"the error a pixel receives is spread again", 8, kFloydSteinbergDither, {200, 100, 50, 0, 0, 0},
         {0, 0, 0, 0, 0, 0}, {204, 0}, {3, 1, 20, 1, 1, 10}},
        // Red 31 of pixel 2 sends 8 and 4 right; pixel 3 then carries 8, pixel 4 carries 6.
        {"Burkes over five pixels", 8, kBurkesDither, {0, 0, 0, 0, 0, 0, 31, 0, 0, 0, 0, 0, 0, 0, 0},
         Bytes(15, 0), {0, 0, 0, 0, 0}, {2, 0, 0, 4, 0, 0, 9, 0, 0, 7, 0, 0, 4, 0, 0}},
        {"white is 255 and its errors 31, 31, 63 saturate the row below", 8, kFloydSteinbergDither,
         {255, 255, 255}, {250, 250, 250}, {255}, {255, 255, 255}},
        // Levels (2, 0, 0) are colour 4, (170, 0, 0): red 150 is 20 too dark.
        {"16 colours: a negative error subtracts down to 0", 4, kFloydSteinbergDither, {150, 0, 0}, {5, 9, 9},
         {4}, {0, 9, 9}},
        // Levels (1, 1, 1) are dark gray (85, 85, 85): 100 leaves 15 for each component; pixel 1
        // receives 4 and passes 1 more below.
        {"16 colours: dark gray passes its positive errors", 4, kBurkesDither, {100, 100, 100, 0, 0, 0},
         {0, 0, 0, 0, 0, 0}, {8, 0}, {4, 4, 4, 3, 3, 3}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.about);
        BuildTargetPalette(c.bits);
        const auto pixels = static_cast<uint16_t>(c.indices.size());
        std::fill_n(WorkLine.begin(), 64, 0xEE);
        std::fill_n(AuxLine.begin(), 64, 0xEE);
        std::copy(c.row.begin(), c.row.end(), WorkLine.begin());
        std::copy(c.below.begin(), c.below.end(), AuxLine.begin());
        MapRow(pixels, c.bits, c.method);
        EXPECT_EQ(Bytes(WorkLine.begin(), WorkLine.begin() + pixels), c.indices);
        EXPECT_EQ(Bytes(WorkLine.begin() + pixels, WorkLine.begin() + pixels + 16), Bytes(16, 0))
            << "the 16 bytes after the indices are cleared";
        EXPECT_EQ(Bytes(AuxLine.begin(), AuxLine.begin() + 3 * pixels), c.below_after);
        EXPECT_EQ(AuxLine[3 * pixels], 0xEE) << "nothing lands past the next row";
    }
}

}  // namespace
