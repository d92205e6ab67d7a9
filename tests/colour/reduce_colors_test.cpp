// ReduceColors on whole PCX files: every target is read back by Pillow, pcxtoppm and ffmpeg
// and compared with the pixels the rules give, worked out in the test (reduce_reference);
// the target's header and palette trailer byte for byte; the expansions of black and white
// and 16 colours; the refusals and the verbs of the progress line.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "colour/colour_jobs.h"
#include "tests/colour/reduce_reference.h"
#include "tests/jobs/job_machine.h"
#include "tests/support/rgb_picture.h"
#include "tools/pcx_corpus.h"

namespace {

namespace fs = std::filesystem;
using Bytes = std::vector<uint8_t>;
using reduce_reference::Colour;
using test_support::RgbPicture;

// The standard 16-colour palette of a picture whose header palette is all zero.
constexpr std::array<Colour, 16> kStandardPalette16 = {{
    {0, 0, 0},    {0, 0, 168},   {0, 168, 0},   {0, 168, 168},  {168, 0, 0},    {168, 0, 168},
    {168, 84, 0}, {168, 168, 168}, {84, 84, 84},  {84, 84, 252},  {84, 252, 84},  {84, 252, 252},
    {252, 84, 84}, {252, 84, 252}, {252, 252, 84}, {252, 252, 252},
}};

Bytes FileBytes(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void PutWord(Bytes& bytes, std::size_t at, uint16_t value) {
    bytes[at] = static_cast<uint8_t>(value);
    bytes[at + 1] = static_cast<uint8_t>(value >> 8);
}

// A true-colour PCX file of `picture` with scan lines of `bytes_per_line` bytes a plane; each
// byte is written alone (after the count 193 when it is 192 or more).
Bytes TrueColourPcx(const RgbPicture& picture, uint16_t bytes_per_line) {
    Bytes file(128, 0);
    file[0] = 10;  // Manufacturer
    file[1] = 5;   // Version
    file[2] = 1;   // Encoding
    file[3] = 8;   // BitsPerPixel
    PutWord(file, 8, static_cast<uint16_t>(picture.width - 1));
    PutWord(file, 10, static_cast<uint16_t>(picture.height - 1));
    file[65] = 3;  // Planes
    PutWord(file, 66, bytes_per_line);
    PutWord(file, 68, 1);
    for (int y = 0; y < picture.height; ++y) {
        for (int plane = 0; plane < 3; ++plane) {
            for (int x = 0; x < bytes_per_line; ++x) {
                const uint8_t byte = x < picture.width ? picture.At(x, y)[plane] : 0x5A;
                if (byte >= 192) file.push_back(193);
                file.push_back(byte);
            }
        }
    }
    return file;
}

// The catalogue's name of a DOS file name: the base name padded with blanks to 8 characters.
std::string CatalogueName(const std::string& base) { return base + std::string(8 - base.size(), ' ') + ".PCX"; }

// A source picture for the jobs: the PCX file and the pixels it shows.
struct Source {
    std::string name;  // DOS base name
    Bytes file;
    RgbPicture pixels;
};

Source FromCorpus(const pcx_corpus::Picture& picture) {
    return {picture.name, picture.file, {picture.width, picture.height, picture.rgb}};
}

Source TrueColour(const std::string& name, const RgbPicture& pixels, uint16_t padding = 0) {
    return {name, TrueColourPcx(pixels, static_cast<uint16_t>(pixels.width + padding)), pixels};
}

// The header a target must carry: the source's bytes with the fields of the new layout.
Bytes ExpectedHeader(const Bytes& source, int bits, int width, int height, bool expansion) {
    Bytes header(source.begin(), source.begin() + 128);
    if (expansion && bits == 8) header[1] = 5;  // Version
    header[3] = bits == 4 ? 1 : 8;              // BitsPerPixel
    header[65] = bits == 4 ? 4 : 1;             // Planes
    PutWord(header, 66, static_cast<uint16_t>(bits == 4 ? (width + 7) / 8 : width));  // BytesPerLine
    PutWord(header, 68, 1);                                                           // PaletteInfo
    PutWord(header, 4, 0);                                                            // Xmin
    PutWord(header, 6, 0);                                                            // Ymin
    PutWord(header, 8, static_cast<uint16_t>(width - 1));                             // Xmax
    PutWord(header, 10, static_cast<uint16_t>(height - 1));                           // Ymax
    if (bits == 4) {
        for (int i = 0; i < 16; ++i) std::copy_n(reduce_reference::kEgaColours[i].begin(), 3, header.begin() + 16 + 3 * i);
    }
    return header;
}

// The byte 12 and 768 palette bytes: `colours` first, zeros after them.
Bytes PaletteTrailer(const std::vector<Colour>& colours) {
    Bytes trailer(769, 0);
    trailer[0] = 12;
    for (std::size_t i = 0; i < colours.size(); ++i) std::copy_n(colours[i].begin(), 3, trailer.begin() + 1 + 3 * i);
    return trailer;
}

// One target to check: its file and what every reader must show of it.
struct Target {
    std::string about;
    fs::path file;
    RgbPicture expected;
};

class ReduceColorsTest : public testing::Test {
protected:
    // Runs ReduceColors on `source` (written to drive C) and moves the target to a name of
    // its own in the outputs folder. Answers the target's path.
    fs::path Reduce(const Source& source, int bits, int method) {
        folder_.Write(source.name + ".PCX", std::string(source.file.begin(), source.file.end()));
        {
            job_test::JobMachine pc(folder_.path());
            bool cancelled = false;
            ReduceColors(CatalogueName(source.name), cancelled, static_cast<uint8_t>(bits), static_cast<uint8_t>(method));
            EXPECT_FALSE(cancelled);
        }
        const fs::path made = folder_.path() / ("!" + source.name.substr(1) + ".PCX");
        const fs::path kept = outputs_.path() / (source.name + "_" + std::to_string(bits) + "_" +
                                                 std::to_string(method) + ".PCX");
        EXPECT_TRUE(fs::exists(made)) << source.name << " gave no target";
        if (fs::exists(made)) fs::rename(made, kept);
        fs::remove(folder_.path() / (source.name + ".PCX"));
        return kept;
    }

    // Every target read by Pillow, pcxtoppm and ffmpeg shows exactly its expected pixels.
    void ExpectReadersShow(const std::vector<Target>& targets) {
        std::string pillow =
            "/usr/bin/python3 -c 'import sys; from PIL import Image\n"
            "for i in range(1, len(sys.argv), 2): Image.open(sys.argv[i]).convert(\"RGB\").save(sys.argv[i + 1], \"PPM\")'";
        std::string ffmpeg = "ffmpeg -v error -y";
        std::string ffmpeg_outputs;
        std::string netpbm = "failed=0;";
        for (std::size_t i = 0; i < targets.size(); ++i) {
            const std::string in = "'" + targets[i].file.string() + "'";
            const std::string out = "'" + targets[i].file.string();
            pillow += " " + in + " " + out + ".pillow.ppm'";
            ffmpeg += " -i " + in;
            ffmpeg_outputs += " -map " + std::to_string(i) + ":v -frames:v 1 -pix_fmt rgb24 -c:v ppm -f image2 " + out +
                              ".ffmpeg.ppm'";
            netpbm += " { pcxtoppm " + in + " > " + out + ".pcxtoppm.ppm'; } || failed=1;";
        }
        test_support::RunCommand(pillow);
        test_support::RunCommand(ffmpeg + ffmpeg_outputs);
        test_support::RunCommand(netpbm + " exit $failed");
        for (const Target& target : targets) {
            SCOPED_TRACE(target.about);
            for (const char* reader : {"pillow", "ffmpeg", "pcxtoppm"}) {
                const fs::path ppm = target.file.string() + "." + reader + ".ppm";
                if (!fs::exists(ppm)) {
                    ADD_FAILURE() << reader << " read nothing";
                    continue;
                }
                EXPECT_TRUE(test_support::ReadPpm(ppm) == target.expected) << reader << " shows other pixels";
            }
        }
    }

    test_support::ScratchFolder folder_;
    test_support::ScratchFolder outputs_;
    test_support::ScratchFolder screens_;
};

// Colours on the edges of the levels, the extremes that saturate, and (200, 100, 50).
RgbPicture EdgeColours() {
    const std::vector<Colour> colours = {
        {200, 100, 50}, {255, 255, 255}, {0, 0, 0},     {255, 255, 250}, {63, 64, 191}, {192, 31, 32},
        {128, 64, 192}, {1, 254, 127},   {170, 85, 0},  {250, 5, 128},   {100, 100, 100}, {150, 0, 0},
        {64, 191, 255}, {31, 32, 63},    {224, 224, 192},
    };
    return test_support::GeneratedPicture(5, 3, [&](int x, int y) { return colours[static_cast<std::size_t>(5 * y + x)]; });
}

// Values spread over the whole range, so that errors pile up and saturate.
RgbPicture Scattered(int width, int height) {
    uint32_t state = 12345;
    return test_support::GeneratedPicture(width, height, [&](int, int) {
        Colour colour{};
        for (uint8_t& level : colour) {
            state = state * 1103515245u + 12345u;
            level = static_cast<uint8_t>(state >> 16);
        }
        return colour;
    });
}

TEST_F(ReduceColorsTest, ReducedPicturesShowTheColoursTheRulesGive) {
    std::vector<Source> sources = {
        TrueColour("EDGES", EdgeColours()),
        TrueColour("SCATTER", Scattered(13, 7), 3),
        // One pixel wide: no share goes sideways, every row still gives a row.
        TrueColour("ONE", test_support::GeneratedPicture(1, 6, [](int, int y) {
                       const Colour column[] = {{255, 255, 255}, {255, 85, 85}, {85, 255, 255},
                                                {170, 85, 0},    {200, 100, 50}, {90, 200, 250}};
                       return column[y];
                   })),
        FromCorpus(pcx_corpus::PatternPicture("T2", 24, 2, 4, 5, 0xA5)),
        FromCorpus(pcx_corpus::PatternPicture("T3", 24, 3, 3, 3, 0)),
        // One row: it is held back and written only after the loop.
        FromCorpus(pcx_corpus::PatternPicture("T9", 24, 9, 1, 9, 0)),
        FromCorpus(pcx_corpus::PatternPicture("T17", 24, 17, 4, 18, 0xFF)),
        FromCorpus(pcx_corpus::PatternPicture("I1", 8, 1, 4, 1, 0)),
        FromCorpus(pcx_corpus::PatternPicture("I9", 8, 9, 5, 10, 0x33)),
        FromCorpus(pcx_corpus::PatternPicture("I17", 8, 17, 3, 17, 0)),
        // The widest pictures the codec reads fill the row buffers with their triples.
        TrueColour("WIDE", Scattered(3801, 2)),
        FromCorpus(pcx_corpus::PatternPicture("IWIDE", 8, 3801, 2, 3801, 0)),
    };
    // A source placed away from the origin, with its own bytes in the header's spare room.
    PutWord(sources[1].file, 4, 7);
    PutWord(sources[1].file, 6, 2);
    PutWord(sources[1].file, 8, 7 + 12);
    PutWord(sources[1].file, 10, 2 + 6);
    sources[1].file[12] = 150;  // HDpi
    sources[1].file[100] = 0x5A;  // Filler

    std::vector<Target> targets;
    for (const Source& source : sources) {
        const bool true_colour = source.file[65] == 3;
        for (const int bits : {4, 8}) {
            if (bits == 8 && !true_colour) continue;
            for (const int method : {1, 2, 3}) {
                const std::string about = source.name + " to " + std::to_string(bits) + " bits by method " +
                                          std::to_string(method);
                SCOPED_TRACE(about);
                const fs::path file = Reduce(source, bits, method);
                const int width = source.pixels.width, height = source.pixels.height;
                const std::vector<uint8_t> indices = reduce_reference::ReducedIndices(source.pixels, bits, method);
                const Bytes bytes = FileBytes(file);
                ASSERT_GT(bytes.size(), 128u);
                EXPECT_EQ(Bytes(bytes.begin(), bytes.begin() + 128), ExpectedHeader(source.file, bits, width, height, false));
                if (bits == 8) {
                    std::vector<Colour> ramp;
                    for (int i = 0; i < 256; ++i) ramp.push_back(reduce_reference::RampColour(i));
                    ASSERT_GT(bytes.size(), 128u + 769u);
                    EXPECT_EQ(Bytes(bytes.end() - 769, bytes.end()), PaletteTrailer(ramp));
                }
                targets.push_back({about, file, reduce_reference::Shown(indices, width, height, bits)});
            }
        }
    }
    ExpectReadersShow(targets);
}

TEST_F(ReduceColorsTest, TheExamplesComeOutAsStated) {
    // (200, 100, 50) remapped to 256 colours is index 204, the colour (192, 96, 0); white is
    // index 255, (224, 224, 192).
    const RgbPicture source = test_support::GeneratedPicture(2, 2, [](int, int) { return Colour{200, 100, 50}; });
    const RgbPicture white = test_support::GeneratedPicture(3, 2, [](int, int) { return Colour{255, 255, 255}; });
    // By Floyd-Steinberg the errors 8, 4, 50 give the pixel on the right 3, 2, 22 more:
    // (203, 102, 72) is index 205. Below, (200, 100, 50) + (2, 1, 16) + (2, 1, 1) from the
    // pixel above right is 205 too; the last pixel, (208, 105, 56), is 204 again.
    EXPECT_EQ(reduce_reference::ReducedIndices(source, 8, 1), (std::vector<uint8_t>{204, 204, 204, 204}));
    EXPECT_EQ(reduce_reference::ReducedIndices(source, 8, 2), (std::vector<uint8_t>{204, 205, 205, 204}));
    ExpectReadersShow({
        {"remapped", Reduce(TrueColour("EXAMPLE", source), 8, 1),
         test_support::GeneratedPicture(2, 2, [](int, int) { return Colour{192, 96, 0}; })},
        {"white", Reduce(TrueColour("WHITE", white), 8, 1),
         test_support::GeneratedPicture(3, 2, [](int, int) { return Colour{224, 224, 192}; })},
        {"dithered", Reduce(TrueColour("EXAMPLE", source), 8, 2),
         reduce_reference::Shown(reduce_reference::ReducedIndices(source, 8, 2), 2, 2, 8)},
    });
}

TEST_F(ReduceColorsTest, FewerColoursThanTheTargetAreOnlyLaidOutAnew) {
    pcx_corpus::Picture mono = pcx_corpus::PatternPicture("MONO", 1, 11, 4, 3, 0xA5);
    mono.file[1] = 2;  // Version: a target of 256 colours gets 5, one of 16 keeps it
    const pcx_corpus::Picture mono_one = pcx_corpus::PatternPicture("MONO1", 1, 1, 3, 1, 0);
    const pcx_corpus::Picture mono_wide = pcx_corpus::PatternPicture("MWIDE", 1, 3801, 2, 476, 0xFF);
    const pcx_corpus::Picture planar = pcx_corpus::PatternPicture("PLANAR", 4, 9, 3, 3, 0xFF);
    const pcx_corpus::Picture planar_wide = pcx_corpus::PatternPicture("PWIDE", 4, 3801, 2, 476, 0);
    // A 16-colour source whose header palette is all zero shows the standard 16 colours.
    pcx_corpus::Picture blank = pcx_corpus::PatternPicture("BLANK", 4, 10, 3, 2, 0);
    const Bytes own_map(planar.file.begin() + 16, planar.file.begin() + 64);
    std::fill(blank.file.begin() + 16, blank.file.begin() + 64, 0);
    RgbPicture blank_shown{blank.width, blank.height, {}};
    for (std::size_t i = 0; i < blank.rgb.size(); i += 3) {
        // The pattern's own palette has 16 different colours: its colour tells the index.
        int index = 0;
        while (!std::equal(own_map.begin() + 3 * index, own_map.begin() + 3 * index + 3, blank.rgb.begin() + i)) ++index;
        blank_shown.rgb.insert(blank_shown.rgb.end(), kStandardPalette16[index].begin(), kStandardPalette16[index].end());
    }

    std::vector<Colour> black_white(256, Colour{255, 255, 255});
    black_white[0] = {0, 0, 0};
    std::vector<Colour> own_colours, standard_colours(kStandardPalette16.begin(), kStandardPalette16.end());
    for (int i = 0; i < 16; ++i) own_colours.push_back({own_map[3 * i], own_map[3 * i + 1], own_map[3 * i + 2]});

    struct Case {
        const pcx_corpus::Picture& source;
        int bits;
        RgbPicture shown;
        std::vector<Colour> trailer;  // for 256 colours
    };
    const Case cases[] = {
        {mono, 4, {mono.width, mono.height, mono.rgb}, {}},
        {mono, 8, {mono.width, mono.height, mono.rgb}, black_white},
        {mono_one, 4, {mono_one.width, mono_one.height, mono_one.rgb}, {}},
        {mono_wide, 4, {mono_wide.width, mono_wide.height, mono_wide.rgb}, {}},
        {mono_wide, 8, {mono_wide.width, mono_wide.height, mono_wide.rgb}, black_white},
        {planar, 8, {planar.width, planar.height, planar.rgb}, own_colours},
        {planar_wide, 8, {planar_wide.width, planar_wide.height, planar_wide.rgb}, own_colours},
        {blank, 8, blank_shown, standard_colours},
    };
    std::vector<Target> targets;
    for (const Case& c : cases) {
        const std::string about = c.source.name + " to " + std::to_string(c.bits) + " bits";
        SCOPED_TRACE(about);
        // The method does not matter: nothing is dithered.
        const fs::path file = Reduce(FromCorpus(c.source), c.bits, 2);
        const Bytes bytes = FileBytes(file);
        ASSERT_GT(bytes.size(), 128u + (c.bits == 8 ? 769u : 0u));
        EXPECT_EQ(Bytes(bytes.begin(), bytes.begin() + 128),
                  ExpectedHeader(c.source.file, c.bits, c.source.width, c.source.height, true));
        if (c.bits == 8) {
            EXPECT_EQ(Bytes(bytes.end() - 769, bytes.end()), PaletteTrailer(c.trailer));
        }
        targets.push_back({about, file, c.shown});
    }
    ExpectReadersShow(targets);
}

TEST_F(ReduceColorsTest, TheProgressLineSaysWhatIsDoneAndTheSameDepthIsRefused) {
    const Source planar = FromCorpus(pcx_corpus::PatternPicture("PLANAR", 4, 9, 3, 3, 0));
    const Source indexed = FromCorpus(pcx_corpus::PatternPicture("INDEXED", 8, 9, 3, 9, 0));
    const Source mono = FromCorpus(pcx_corpus::PatternPicture("MONO", 1, 9, 3, 2, 0));
    struct Case {
        const Source& source;
        uint8_t bits;
        uint8_t method;
        std::string shown;  // on the screen at the first look for a key, or in the notice
        bool refused;
    };
    const Case cases[] = {
        {indexed, 4, 1, " Remapping INDEXED .PCX to !NDEXED .PCX: ", false},
        {indexed, 4, 2, " Dithering INDEXED .PCX to !NDEXED .PCX: ", false},
        {indexed, 4, 3, " Dithering INDEXED .PCX to !NDEXED .PCX: ", false},
        {mono, 8, 3, " Remapping MONO    .PCX to !ONO    .PCX: ", false},
        {planar, 4, 2, "as it already has 16 colors.", true},
        {indexed, 8, 1, "as it already has 256 colors.", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.shown);
        const fs::path screen = screens_.path() / "screen.txt";
        fs::remove(screen);
        folder_.Write(c.source.name + ".PCX", std::string(c.source.file.begin(), c.source.file.end()));
        {
            // A refusal waits for Enter; a job looks for a key after each row.
            job_test::JobMachine pc(folder_.path(), [&](machine::Settings& s) {
                s.keys = c.refused ? "@text=" + screen.string() + " Enter" : "@wait=0 @text=" + screen.string() + " x";
            });
            bool cancelled = false;
            ReduceColors(CatalogueName(c.source.name), cancelled, c.bits, c.method);
            EXPECT_FALSE(cancelled);
        }
        const Bytes text = FileBytes(screen);
        const std::string all(text.begin(), text.end());
        EXPECT_NE(all.find(c.shown), std::string::npos) << all;
        if (c.refused) {
            EXPECT_NE(all.find("Could not convert " + CatalogueName(c.source.name)), std::string::npos) << all;
        }
        const fs::path target = folder_.path() / ("!" + c.source.name.substr(1) + ".PCX");
        EXPECT_EQ(fs::exists(target), !c.refused);
        fs::remove(target);
    }
}

}  // namespace
