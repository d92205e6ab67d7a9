// The gray job end to end on a headless machine: targets of every kind read back by Pillow,
// pcxtoppm and ffmpeg and compared with the gray levels worked out from the source's colours,
// the header each kind gets, the gray ramp after the rows, and the refusals.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "tests/colour/gray_mono_fixture.h"
#include "tests/colour/gray_mono_reference.h"
#include "tests/colour/pcx_readers.h"

namespace colour_test {

namespace {

// Header offsets.
constexpr std::size_t kVersion = 1, kBitsPerPixel = 3, kColorMap = 16, kPlanes = 65, kBytesPerLine = 66;

using GrayJobTest = GrayMonoJobTest;

struct GraySource {
    int bits;
    uint16_t width;
    uint16_t height;
    uint16_t bytes_per_line;
    bool invert;
};

// 16-colour pictures keep their pixels under a gray palette (inverted too when the output
// is); 256-colour and true-colour ones become levels under the gray ramp; odd widths, padded
// lines and pictures one pixel wide included. (Pillow misreads 16-colour lines longer than
// the width needs, sources included: it is not asked about those.)
TEST_F(GrayJobTest, EveryKindShowsTheGrayLevelsOfItsColours) {
    const GraySource sources[] = {
        {4, 9, 4, 2, false},  {4, 17, 4, 3, true},  {4, 9, 4, 4, false},   {4, 1, 3, 1, false},  {8, 9, 4, 10, false},
        {8, 9, 4, 9, true},   {8, 1, 3, 1, false},  {24, 9, 4, 9, false}, {24, 9, 4, 10, true},
        {24, 1, 3, 1, false}, {24, 1, 3, 2, false}, {24, 16, 2, 16, false},
    };
    std::vector<pcx_corpus::Picture> pictures;
    std::vector<std::filesystem::path> targets;
    for (std::size_t i = 0; i < std::size(sources); ++i) {
        const GraySource& s = sources[i];
        // 16-colour lines padded with 0, as their decoder clears the bits past the width: the
        // planes can then be compared byte for byte.
        pictures.push_back(pcx_corpus::PatternPicture("G" + std::to_string(i), s.bits, s.width, s.height,
                                                      s.bytes_per_line, s.bits == 4 ? 0 : 0xA5));
        if (s.bits == 4) pictures.back().file[kVersion] = 2;  // the target says 5 all the same
        EXPECT_FALSE(RunGray(Save(pictures.back()), s.invert));
        targets.push_back(Path("#" + std::to_string(i) + ".PCX"));
    }
    const std::vector<Readings> readings = ReadWithThreeReaders(targets);
    ASSERT_EQ(readings.size(), targets.size());
    for (std::size_t i = 0; i < std::size(sources); ++i) {
        const GraySource& s = sources[i];
        SCOPED_TRACE(std::to_string(s.bits) + " bits, " + std::to_string(s.width) + " wide, BytesPerLine " +
                     std::to_string(s.bytes_per_line) + (s.invert ? ", inverted" : ""));
        const test_support::RgbPicture expected = ShownGray(GrayLevelsOf(pictures[i], s.bits, s.invert));
        if (s.bits != 4 || s.bytes_per_line == (s.width + 7) / 8) {
            EXPECT_EQ(readings[i].pillow, expected) << "Pillow";
        }
        EXPECT_EQ(readings[i].netpbm, expected) << "pcxtoppm";
        EXPECT_EQ(readings[i].ffmpeg, expected) << "ffmpeg";

        const Bytes source = pictures[i].file;
        const Bytes target = FileBytes(targets[i].filename().string());
        if (s.bits == 4) {
            EXPECT_EQ(target[kVersion], 5);
            EXPECT_TRUE(std::equal(target.begin() + 128, target.end(), source.begin() + 128, source.end()))
                << "the planes are encoded again as they were";
            continue;
        }
        // One byte a pixel: true colour lines as long as the width, 256-colour lines kept.
        EXPECT_EQ(target[kBitsPerPixel], 8);
        EXPECT_EQ(target[kPlanes], 1);
        EXPECT_EQ(WordAt(target, kBytesPerLine), s.bits == 24 ? s.width : s.bytes_per_line);
        ASSERT_GT(target.size(), 128u + 769u);
        const std::size_t trailer = target.size() - 769;
        EXPECT_EQ(target[trailer], 12);
        for (std::size_t k = 0; k < 768; ++k) {
            ASSERT_EQ(target[trailer + 1 + k], (4 * (k / 3)) & 255) << "ramp byte " << k;
        }
    }
}

// Palette entry 7 = (168, 168, 168) is level 42, inverted 21; the bytes of the target's rows
// are those levels.
TEST_F(GrayJobTest, AGrayPaletteEntryGivesItsSixBitLevel) {
    std::array<uint8_t, 768> palette{};
    std::fill_n(palette.begin() + 21, 3, 168);
    Save("SEVEN.PCX", IndexedPcx(4, 2, Bytes(8, 7), palette));
    for (const bool invert : {false, true}) {
        SCOPED_TRACE(invert);
        EXPECT_FALSE(RunGray("SEVEN   .PCX", invert));
        const Bytes target = FileBytes("#EVEN.PCX");
        const uint8_t level = invert ? 21 : 42;
        const Bytes rows = {0xC4, level, 0xC4, level};
        ASSERT_EQ(target.size(), 128u + rows.size() + 769u);
        EXPECT_TRUE(std::equal(rows.begin(), rows.end(), target.begin() + 128));
        // The header is the source's: a 256-colour source changes nothing there.
        EXPECT_TRUE(std::equal(target.begin(), target.begin() + 128, FileBytes("SEVEN.PCX").begin()));
    }
}

TEST_F(GrayJobTest, MarkedAndBlackAndWhiteSourcesAreRefused) {
    struct Case {
        std::string file;
        std::string name;
        int bits;
        std::string second_line;
        std::string target;
    };
    const Case cases[] = {
        {"#MARK.PCX", "#MARK   .PCX", 8, "as first letter is a \"#\".", "##ARK.PCX"},
        {"BW.PCX", "BW      .PCX", 1, "as it already is monochrome.", "#W.PCX"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Save(c.file, pcx_corpus::PatternPicture("X", c.bits, 9, 2, 2 * c.bits, 0).file);
        EXPECT_FALSE(RunGray(c.name, false, SaveScreen() + " Enter"));
        const std::string screen = SavedScreen();
        EXPECT_NE(screen.find("Could not convert " + c.name), std::string::npos) << screen;
        EXPECT_NE(screen.find(c.second_line), std::string::npos) << screen;
        EXPECT_FALSE(Exists(c.target));
    }
}

}  // namespace

}  // namespace colour_test
