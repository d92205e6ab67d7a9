// The black-and-white job end to end on a headless machine: targets of every kind, both
// dither types and the three sizes, read back by Pillow, pcxtoppm and ffmpeg and compared with
// the picture dithered from the rules over a grid of all its levels; the header each gets; the
// refusals in their order and the limit of the enlarged width.

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <filesystem>
#include <string>
#include <vector>

#include "colour/mono_dither.h"
#include "tests/colour/gray_mono_fixture.h"
#include "tests/colour/gray_mono_reference.h"
#include "tests/colour/pcx_readers.h"

namespace colour_test {

namespace {

// Header offsets.
constexpr std::size_t kBitsPerPixel = 3, kXmin = 4, kYmin = 6, kXmax = 8, kYmax = 10, kPlanes = 65,
                      kBytesPerLine = 66, kPaletteInfo = 68;

using MonoJobTest = GrayMonoJobTest;

void PutWord(Bytes& file, std::size_t at, uint16_t value) {
    file[at] = static_cast<uint8_t>(value);
    file[at + 1] = static_cast<uint8_t>(value >> 8);
}

struct MonoSource {
    int bits;
    uint16_t width;
    uint16_t height;
    uint16_t bytes_per_line;
    uint8_t type;
    uint16_t factor;
    bool invert;
};

TEST_F(MonoJobTest, EveryKindDitheredAndEnlargedAsTheRulesSay) {
    const MonoSource sources[] = {
        {8, 9, 4, 10, kFloydSteinberg, 1, false}, {8, 9, 4, 9, kBurkes, 2, false},
        {8, 13, 5, 14, kBurkes, 1, true},         {24, 9, 4, 9, kFloydSteinberg, 3, true},
        {24, 9, 4, 10, kBurkes, 3, false},        {24, 1, 5, 1, kFloydSteinberg, 1, false},
        {24, 1, 5, 2, kBurkes, 2, false},         {8, 1, 4, 1, kBurkes, 3, false},
        {4, 9, 4, 2, kFloydSteinberg, 1, false},  {4, 10, 10, 2, kFloydSteinberg, 3, false},
        {4, 17, 3, 4, kBurkes, 2, true},
    };
    std::vector<pcx_corpus::Picture> pictures;
    std::vector<std::filesystem::path> targets;
    for (std::size_t i = 0; i < std::size(sources); ++i) {
        const MonoSource& s = sources[i];
        pictures.push_back(pcx_corpus::PatternPicture("M" + std::to_string(i), s.bits, s.width, s.height,
                                                      s.bytes_per_line, 0xA5));
        // The picture placed away from the origin: the target starts at (0, 0).
        Bytes& file = pictures.back().file;
        PutWord(file, kXmin, 100);
        PutWord(file, kXmax, static_cast<uint16_t>(100 + s.width - 1));
        PutWord(file, kYmin, 7);
        PutWord(file, kYmax, static_cast<uint16_t>(7 + s.height - 1));
        EXPECT_FALSE(RunMono(Save(pictures.back()), s.type, s.factor, s.invert));
        targets.push_back(Path("$" + std::to_string(i) + ".PCX"));
    }
    const std::vector<Readings> readings = ReadWithThreeReaders(targets);
    ASSERT_EQ(readings.size(), targets.size());
    for (std::size_t i = 0; i < std::size(sources); ++i) {
        const MonoSource& s = sources[i];
        SCOPED_TRACE(std::to_string(s.bits) + " bits, " + std::to_string(s.width) + " x " + std::to_string(s.height) +
                     ", BytesPerLine " + std::to_string(s.bytes_per_line) + ", type " + std::to_string(s.type) +
                     ", factor " + std::to_string(s.factor) + (s.invert ? ", inverted" : ""));
        const test_support::RgbPicture expected =
            DitheredReference(GrayLevelsOf(pictures[i], s.bits, s.invert), s.factor, s.type);
        EXPECT_EQ(readings[i].pillow, expected) << "Pillow";
        // pcxtoppm takes the two colours from the header: they are black and white, whatever
        // the source's palette (a 16-colour source has one of its own).
        EXPECT_EQ(readings[i].netpbm, expected) << "pcxtoppm";
        EXPECT_EQ(readings[i].ffmpeg, expected) << "ffmpeg";

        const Bytes target = FileBytes(targets[i].filename().string());
        ASSERT_GT(target.size(), 128u);
        const uint16_t width = static_cast<uint16_t>(s.factor * s.width);
        EXPECT_EQ(target[kBitsPerPixel], 1);
        EXPECT_EQ(target[kPlanes], 1);
        EXPECT_EQ(WordAt(target, kBytesPerLine), (width + 7) / 8);
        EXPECT_EQ(WordAt(target, kPaletteInfo), 0);
        EXPECT_EQ(Bytes(target.begin() + 16, target.begin() + 22), (Bytes{0, 0, 0, 255, 255, 255}));
        EXPECT_EQ(WordAt(target, kXmin), 0);
        EXPECT_EQ(WordAt(target, kYmin), 0);
        EXPECT_EQ(WordAt(target, kXmax), width - 1);
        EXPECT_EQ(WordAt(target, kYmax), s.factor * s.height - 1);
    }
}

// Level 31 is black and 32 white: a first row of either starts so, by both types. The
// first byte of the first row is read from the target: a run's value or a single byte.
TEST_F(MonoJobTest, UniformLevelsOnEitherSideOfTheThreshold) {
    std::array<uint8_t, 768> palette{};
    std::fill_n(palette.begin(), 3, 124);      // entry 0: level 31
    std::fill_n(palette.begin() + 3, 3, 128);  // entry 1: level 32
    for (const uint8_t index : {0, 1}) {
        Save("EVEN.PCX", IndexedPcx(8, 2, Bytes(16, index), palette));
        for (const uint8_t type : {kFloydSteinberg, kBurkes}) {
            SCOPED_TRACE(std::to_string(index) + " " + std::to_string(type));
            EXPECT_FALSE(RunMono("EVEN    .PCX", type, 1, false));
            const Bytes target = FileBytes("$VEN.PCX");
            ASSERT_GT(target.size(), 129u);
            const uint8_t first_byte = target[128] >= 0xC0 ? target[129] : target[128];
            EXPECT_EQ((first_byte & 0x80) != 0, index == 1) << "the first pixel is white";
        }
    }
}

// The enlarged width must stay below 3801: 1300 pixels pass at 200 % and not at 300 %; the
// enlarged height must fit the header (65535 rows at most). Refusals come in their order:
// the mark, then black and white, then the width, then the height.
TEST_F(MonoJobTest, RefusalsInOrderAndTheLimitOfTheEnlargedWidth) {
    struct Case {
        std::string file;
        int bits;
        uint16_t width;
        uint16_t height;
        uint16_t factor;
        std::string second_line;  // "" when the picture is converted
    };
    const Case cases[] = {
        {"$MARK.PCX", 1, 1300, 2, 3, "as first letter is a \"$\"."},
        {"BW.PCX", 1, 1300, 2, 3, "as it already is monochrome."},
        {"WIDE.PCX", 8, 1300, 2, 3, "as it resulting x-size>3801"},
        {"EDGE.PCX", 24, 1267, 2, 3, "as it resulting x-size>3801"},
        {"WIDE.PCX", 8, 1300, 2, 2, ""},
        {"HALF.PCX", 4, 1900, 2, 2, ""},
        {"TALL.PCX", 8, 1, 21846, 3, "as it resulting y-size>65535"},
        {"TALL.PCX", 8, 1, 21845, 3, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file + " at " + std::to_string(c.factor));
        std::filesystem::remove_all(folder_.path());
        std::filesystem::create_directories(folder_.path());
        const pcx_corpus::Picture picture = pcx_corpus::PatternPicture(
            "P", c.bits, c.width, c.height, pcx_corpus::TightBytesPerLine(c.bits, c.width), 0);
        Save(c.file, picture.file);
        const std::string base = c.file.substr(0, c.file.find('.'));
        const std::string name = base + std::string(8 - base.size(), ' ') + ".PCX";
        const std::string target = "$" + c.file.substr(1);
        EXPECT_FALSE(RunMono(name, kFloydSteinberg, c.factor, false, SaveScreen() + " Enter"));
        if (c.second_line.empty()) {
            const test_support::RgbPicture shown = test_support::ReadWithPillow(Path(target));
            EXPECT_EQ(shown, DitheredReference(GrayLevelsOf(picture, c.bits, false), c.factor, kFloydSteinberg));
            continue;
        }
        const std::string screen = SavedScreen();
        EXPECT_NE(screen.find("Could not convert " + name), std::string::npos) << screen;
        EXPECT_NE(screen.find(c.second_line), std::string::npos) << screen;
        EXPECT_EQ(FileBytes(c.file), picture.file);
        if (target != c.file) {
            EXPECT_FALSE(Exists(target));
        }
    }
}

}  // namespace

}  // namespace colour_test
