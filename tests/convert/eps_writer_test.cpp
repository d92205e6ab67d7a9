// The EPS writer's format code: its prologue and row lines as text, and whole files rendered
// by Ghostscript to the gray levels of the source, for every kind, odd and even widths, tight
// and padded PCX lines, other sizes, turned by 90 degrees and inverted.

#include "convert/eps_format.h"
#include "convert/hex_encode.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "pcx/codec_buffers.h"
#include "tests/convert/eps_wpg_rows.h"

namespace {

using eps_wpg_test::Bytes;
using eps_wpg_test::ExpectSamePixels;
using eps_wpg_test::FormatBench;
using eps_wpg_test::PixelsOf;
using test_support::RgbPicture;
using test_support::RunCommand;

using Lines = std::vector<std::string>;

// The file's lines; every line must end with a carriage return and a line feed.
Lines LinesOf(const Bytes& file) {
    Lines lines;
    std::string line;
    for (std::size_t i = 0; i < file.size(); ++i) {
        // Only a carriage return directly followed by a line feed ends a line; the extra ++i steps
        // over the line feed.
        if (file[i] == '\r' && i + 1 < file.size() && file[i + 1] == '\n') {
            lines.push_back(line);
            line.clear();
            ++i;
        } else {
            // A lone CR or LF fails the test but is still kept in the line, so the remaining line
            // checks still run.
            EXPECT_TRUE(file[i] != '\r' && file[i] != '\n') << "a bare line end after line " << lines.size();
            line += static_cast<char>(file[i]);
        }
    }
    // A file whose last bytes are not CR LF leaves text in line, which is not returned as a line.
    EXPECT_TRUE(line.empty()) << "the last line has no line end";
    return lines;
}

// The gray level a reader of the source sees: the weighted sum of its colours (the gray table
// of the codec, without tone changes), turned over when inverted.
RgbPicture GrayOf(const RgbPicture& source, bool invert) {
    RgbPicture gray = source;
    for (std::size_t i = 0; i < gray.rgb.size(); i += 3) {
        // The weights sum to 100 and the division truncates: white stays 255, pure red (255, 0, 0)
        // gives 7650 / 100 = 76.
        int level = (30 * gray.rgb[i] + 59 * gray.rgb[i + 1] + 11 * gray.rgb[i + 2]) / 100;
        if (invert) level = 255 - level;
        gray.rgb[i] = gray.rgb[i + 1] = gray.rgb[i + 2] = static_cast<uint8_t>(level);
    }
    return gray;
}

// Each pixel as a square of `factor` x `factor` pixels.
RgbPicture Enlarged(const RgbPicture& picture, int factor) {
    return test_support::GeneratedPicture(picture.width * factor, picture.height * factor, [&](int x, int y) {
        // Integer division maps each factor x factor block of the result to one source pixel; at
        // factor 2, result pixels (0..1, 0..1) all read source (0, 0).
        const uint8_t* pixel = picture.At(x / factor, y / factor);
        return std::array<uint8_t, 3>{pixel[0], pixel[1], pixel[2]};
    });
}

// Turned by 90 degrees clockwise: the top row becomes the right column.
RgbPicture TurnedClockwise(const RgbPicture& picture) {
    return test_support::GeneratedPicture(picture.height, picture.width, [&](int x, int y) {
        // The result is height wide and width high; result (x, y) reads source column y of row
        // height-1-x, so for an 11 x 6 source the rightmost result column x = 5 reads source row
        // 0.
        const uint8_t* pixel = picture.At(y, picture.height - 1 - x);
        return std::array<uint8_t, 3>{pixel[0], pixel[1], pixel[2]};
    });
}

// The pages Ghostscript draws of `files`, each cropped to its bounding box at 72 dots per
// inch, one point a dot; one run for all of them.
std::vector<RgbPicture> RenderWithGhostscript(const std::filesystem::path& folder,
                                              const std::vector<std::filesystem::path>& files) {
    // Paths are quoted for the shell; Ghostscript numbers page%d from 1, so the loop below expects
    // exactly one page per file, in the order given.
    std::string command =
        "gs -q -dSAFER -dBATCH -dNOPAUSE -sDEVICE=ppmraw -r72 -dEPSCrop -sOutputFile='" +
        (folder / "page%d.ppm").string() + "'";
    for (const auto& file : files) command += " '" + file.string() + "'";
    RunCommand(command);
    std::vector<RgbPicture> pages;
    for (std::size_t i = 1; i <= files.size(); ++i) {
        pages.push_back(test_support::ReadPpm(folder / ("page" + std::to_string(i) + ".ppm")));
    }
    return pages;
}

TEST(HexEncodeTest, EveryByteBecomesItsTwoDigitsHighNibbleFirst) {
    // Descending values make every byte appear once, and the '?' fill shows whether anything is
    // written past the 512 digits of 256 bytes.
    for (int i = 0; i < 256; ++i) GrayLine[i] = static_cast<uint8_t>(255 - i);
    WorkLine.fill('?');
    HexEncode(256);
    for (int i = 0; i < 256; ++i) {
        char digits[3];
        std::snprintf(digits, sizeof digits, "%02X", 255 - i);
        ASSERT_EQ(std::string(WorkLine.begin() + 2 * i, WorkLine.begin() + 2 * i + 2), digits) << "byte " << 255 - i;
    }
    EXPECT_EQ(WorkLine[512], '?') << "written past the digits";
}

// Defaults give a portrait picture at its own size, not inverted.
struct Settings {
    uint16_t size_percent = 100;
    bool landscape = false;
    bool invert = false;
};

class EpsTest : public ::testing::Test {
protected:
    // The target name is picture.name + ".EPS", which appears in the %%Title line.
    Bytes WriteEps(const pcx_corpus::Picture& picture, Settings settings = {}) {
        EpsFormat format(picture.name + ".EPS", settings.size_percent, settings.landscape, settings.invert);
        return bench_.Write(bench_.Put(picture), format);
    }

    // Writes every case, renders them all and compares each page with what it should show.
    struct RenderCase {
        pcx_corpus::Picture picture;
        Settings settings;
        RgbPicture expected;
        std::string what;
    };
    void ExpectRendered(const std::vector<RenderCase>& cases) {
        std::vector<std::filesystem::path> files;
        // All files are written first so that a single Ghostscript run renders them; pages come
        // back in the order of cases.
        for (const RenderCase& c : cases) files.push_back(bench_.Save(c.picture.name + ".EPS", WriteEps(c.picture, c.settings)));
        const std::vector<RgbPicture> pages = RenderWithGhostscript(bench_.folder(), files);
        // Stops before indexing pages when Ghostscript produced fewer pages than files.
        ASSERT_EQ(pages.size(), cases.size());
        for (std::size_t i = 0; i < cases.size(); ++i) {
            SCOPED_TRACE(cases[i].what);
            ExpectSamePixels(pages[i], cases[i].expected);
        }
    }

    FormatBench bench_;
};

TEST_F(EpsTest, APortraitBlackAndWhitePictureHasThePrologueAndOneLineARow) {
    const Bytes file = WriteEps(pcx_corpus::PatternPicture("MONO", 1, 640, 480, 80, 0));
    const Lines lines = LinesOf(file);
    const Lines prologue = {
        "%!PS-Adobe-2.0 EPSF-1.2",
        "%%Creator: VIZMOR ",
        "%%Title: MONO.EPS",
        "%%BoundingBox:25 40 665 520",
        "/width 640 def",
        "/height 480 def",
        "/pixwidth 640 def",
        "/pixheight 480 def",
        "/BitsPixel 1 def",
        "/BytesString 80 def",
        "/picstr BytesString string def",
        "/dopic {",
        "        gsave",
        "        width height BitsPixel",
        "        [width 0 0 height neg 0 height]",
        "        { currentfile picstr readhexstring pop }",
        "        image grestore } def",
        "25 40 translate",
        "pixwidth pixheight scale",
        "dopic",
    };
    // The prologue, then 480 rows of one line each, then showpage; the bounding box is 25 40 to 25
    // + 640 and 40 + 480.
    ASSERT_EQ(lines.size(), prologue.size() + 480 + 1);
    EXPECT_EQ(Lines(lines.begin(), lines.begin() + prologue.size()), prologue);
    for (std::size_t row = 0; row < 480; ++row) {
        const std::string& line = lines[prologue.size() + row];
        // 640 one-bit pixels make 80 bytes, that is 160 hex digits, under the 250-digit limit, so
        // each row is one line.
        ASSERT_EQ(line.size(), 160u) << "row " << row;
        ASSERT_EQ(line.find_first_not_of("0123456789ABCDEF"), std::string::npos) << "row " << row;
    }
    EXPECT_EQ(lines.back(), "showpage");
}

// Line lengths show 8-bit rows of 200 bytes as 400 digits (250 + 150); 24-bit and 4-bit rows come
// out one byte a pixel (640 wide gives 1280 = 5 x 250 + 30, 126 wide gives 252), while 1-bit rows
// stay packed (1001 wide gives 126 bytes, 252 digits).
TEST_F(EpsTest, RowsOfMoreThan250DigitsGoOnFurtherLines) {
    const struct {
        int bits;
        uint16_t width;
        std::vector<std::size_t> line_lengths;  // of each row
    } cases[] = {
        {8, 200, {250, 150}},
        {8, 125, {250}},
        {24, 640, {250, 250, 250, 250, 250, 30}},
        {4, 126, {250, 2}},
        {1, 1001, {250, 2}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.bits) + " bits, " + std::to_string(c.width) + " wide");
        // PCX lines of 8 and 24 bits take one byte a pixel per plane; 1 and 4 bits take (width +
        // 7) / 8 bytes, rounded up to whole bytes, so 1001 wide gives 126.
        const uint16_t bytes_per_line = static_cast<uint16_t>(c.bits == 8 || c.bits == 24 ? c.width : (c.width + 7) / 8);
        const Lines lines = LinesOf(WriteEps(pcx_corpus::PatternPicture("WIDE", c.bits, c.width, 3, bytes_per_line, 0)));
        // The three rows of the picture are the last 3 x k lines before showpage, k being the
        // lines each row takes.
        const Lines rows(lines.end() - 1 - 3 * static_cast<std::ptrdiff_t>(c.line_lengths.size()), lines.end() - 1);
        // The line before those rows must be dopic, which proves the count of lines per row is
        // neither too small nor too large.
        ASSERT_EQ(*(lines.end() - 2 - static_cast<std::ptrdiff_t>(rows.size())), "dopic");
        for (std::size_t i = 0; i < rows.size(); ++i) {
            EXPECT_EQ(rows[i].size(), c.line_lengths[i % c.line_lengths.size()]) << "line " << i;
        }
    }
}

TEST_F(EpsTest, SizeAndOrientationSetTheScaleAndTheBoundingBox) {
    const struct {
        uint16_t width, height, size_percent;
        bool landscape;
        Lines expected;  // the size lines, the bounding box, and from "25 40 translate" on
    } cases[] = {
        {101, 9, 100, false, {"/pixwidth 101 def", "/pixheight 9 def", "%%BoundingBox:25 40 126 49",
                              "pixwidth pixheight scale", "dopic"}},
        {101, 9, 50, false, {"/pixwidth 50 def", "/pixheight 4 def", "%%BoundingBox:25 40 75 44",
                             "pixwidth pixheight scale", "dopic"}},
        {101, 9, 1000, false, {"/pixwidth 1010 def", "/pixheight 90 def", "%%BoundingBox:25 40 1035 130",
                               "pixwidth pixheight scale", "dopic"}},
        // Turned, the picture is as wide as it was high and as high as it was wide.
        {101, 9, 200, true, {"/pixwidth 202 def", "/pixheight 18 def", "%%BoundingBox:25 40 43 242",
                             "pixheight pixwidth scale", "0 1 translate", "-90 rotate", "dopic"}},
        // A picture too small to be drawn at its size is drawn one point wide and high.
        {1, 4, 20, false, {"/pixwidth 1 def", "/pixheight 1 def", "%%BoundingBox:25 40 26 41",
                           "pixwidth pixheight scale", "dopic"}},
    };
    // pixwidth and pixheight are width and height times size / 100, truncated and at least 1: 101
    // x 50 / 100 = 50, 9 x 50 / 100 = 4, and 1 x 20 / 100 = 0 becomes 1; landscape swaps the box
    // sides, 25 + 18 = 43 and 40 + 202 = 242.
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.width) + " x " + std::to_string(c.height) + " at " + std::to_string(c.size_percent) +
                     (c.landscape ? " %, landscape" : " %"));
        const Lines lines = LinesOf(WriteEps(pcx_corpus::PatternPicture("SIZE", 8, c.width, c.height, c.width, 0),
                                             {c.size_percent, c.landscape, false}));
        // The indices follow the prologue: 3 is the bounding box, 6 and 7 the sizes, 17 the
        // translate, and from 18 on the scale, any rotation and dopic; the ASSERT keeps that slice
        // within the file.
        ASSERT_GE(lines.size(), 18 + c.expected.size() - 3);
        EXPECT_EQ(lines[6], c.expected[0]);
        EXPECT_EQ(lines[7], c.expected[1]);
        EXPECT_EQ(lines[3], c.expected[2]);
        EXPECT_EQ(lines[17], "25 40 translate");
        EXPECT_EQ(Lines(lines.begin() + 18, lines.begin() + 18 + static_cast<std::ptrdiff_t>(c.expected.size()) - 3),
                  Lines(c.expected.begin() + 3, c.expected.end()));
    }
}

TEST_F(EpsTest, BlackIsWritten00AndWhiteFFOrTheOtherWayRoundInverted) {
    // A true-colour picture of a black and a white pixel, and a black-and-white one 8 wide.
    pcx_corpus::Picture rgb = pcx_corpus::PatternPicture("RGB", 24, 2, 1, 2, 0);
    // Only the 128-byte header is kept; the pattern's pixel data is replaced by hand-made
    // run-length data.
    rgb.file.resize(128);
    // Each of the three planes holds a literal 0, then 0xC1 0xFF, a run of one 0xFF byte, which
    // must be escaped because it has both top bits set; this gives one black and one white pixel.
    for (uint8_t plane = 0; plane < 3; ++plane) rgb.file.insert(rgb.file.end(), {0, 0xC1, 0xFF});
    pcx_corpus::Picture mono = pcx_corpus::PatternPicture("BW", 1, 8, 1, 1, 0);
    mono.file.resize(128);
    // One run of a single 0x0F byte: eight one-bit pixels, written as the byte 0F when not
    // inverted.
    mono.file.insert(mono.file.end(), {0xC1, 0x0F});
    const struct {
        const pcx_corpus::Picture& picture;
        bool invert;
        std::string row;
    } cases[] = {
        {rgb, false, "00FF"},
        {rgb, true, "FF00"},
        {mono, false, "0F"},
        {mono, true, "F0"},
    };
    for (const auto& c : cases) {
        const Lines lines = LinesOf(WriteEps(c.picture, {100, false, c.invert}));
        ASSERT_GE(lines.size(), 2u);
        EXPECT_EQ(lines[lines.size() - 2], c.row) << c.picture.name << (c.invert ? " inverted" : "");
        EXPECT_EQ(lines.back(), "showpage");
    }
}

TEST_F(EpsTest, GhostscriptShowsTheGrayLevelsOfEveryKindAndWidth) {
    std::vector<RenderCase> cases;
    for (int bits : {1, 4, 8, 24}) {
        for (uint16_t width : {1, 2, 9, 101, 640}) {
            const uint16_t tight = static_cast<uint16_t>(bits == 8 || bits == 24 ? width : (width + 7) / 8);
            for (uint16_t bytes_per_line : {tight, static_cast<uint16_t>(tight + 5)}) {
                // Names are numbered by case so all 40 files (4 kinds x 5 widths x 2 line lengths)
                // stay distinct within one Ghostscript run.
                const std::string name = "P" + std::to_string(cases.size());
                const pcx_corpus::Picture picture = pcx_corpus::PatternPicture(name, bits, width, 5, bytes_per_line, 0xA5);
                cases.push_back({picture, {}, GrayOf(PixelsOf(picture), false),
                                 std::to_string(bits) + " bits, " + std::to_string(width) + " wide, lines of " +
                                     std::to_string(bytes_per_line)});
            }
        }
    }
    ExpectRendered(cases);
}

TEST_F(EpsTest, GhostscriptShowsOtherSizesTurnedAndInvertedPictures) {
    std::vector<RenderCase> cases;
    for (int bits : {1, 4, 8, 24}) {
        // The expected picture is derived from the gray levels already inverted as the settings
        // ask, so expected_of only resizes or turns them.
        auto add = [&](uint16_t width, uint16_t height, Settings settings, const std::string& what, auto expected_of) {
            const std::string name = "S" + std::to_string(cases.size());
            const uint16_t bytes_per_line = static_cast<uint16_t>(bits == 8 || bits == 24 ? width : (width + 7) / 8);
            const pcx_corpus::Picture picture = pcx_corpus::PatternPicture(name, bits, width, height, bytes_per_line, 0);
            cases.push_back({picture, settings, expected_of(GrayOf(PixelsOf(picture), settings.invert)),
                             std::to_string(bits) + " bits, " + what});
        };
        auto same = [](const RgbPicture& gray) { return gray; };
        add(11, 6, {200, false, false}, "200 %", [](const RgbPicture& gray) { return Enlarged(gray, 2); });
        add(11, 6, {300, false, false}, "300 %", [](const RgbPicture& gray) { return Enlarged(gray, 3); });
        add(11, 6, {100, true, false}, "landscape", [](const RgbPicture& gray) { return TurnedClockwise(gray); });
        // Enlarged first and then turned: an 11 x 6 source becomes 22 x 12, then 12 wide and 22
        // high.
        add(11, 6, {200, true, false}, "landscape at 200 %",
            [](const RgbPicture& gray) { return TurnedClockwise(Enlarged(gray, 2)); });
        add(11, 6, {100, false, true}, "inverted", same);
        // One pixel at 20 % is still drawn, one point wide and high.
        add(1, 1, {20, false, false}, "one pixel at 20 %", same);
    }
    // Twenty-four files, six settings for each of the four kinds, rendered in a single run.
    ExpectRendered(cases);
}

}  // namespace
