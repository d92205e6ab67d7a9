// The header probes against files other programs wrote, and a table of malformed headers.

#include "catalogue/header_probes.h"

#include <gtest/gtest.h>


#include "catalogue/directory_scan.h"
#include "pcx/pcx_header.h"
#include "tests/catalogue/catalogue_fixture.h"

namespace {

using HeaderProbesTest = catalogue_test::CatalogueTest;

// The describing line of the entry listed for `name`, "" when the scan left it out.
std::string EntryFor(const std::vector<std::string>& listing, const std::string& padded_name) {
    for (const std::string& line : listing) {
        // With position 0, rfind tests only for a prefix. The trailing "|" keeps one name from
        // matching another that merely starts with it.
        if (line.rfind(padded_name + "|", 0) == 0) return line;
    }
    return "";
}

// A 37x23 picture of three colours: a red "F" on blue with a green band at the right.
constexpr const char* kMakePicture =
    "/usr/bin/python3 -c 'from PIL import Image\n"
    "im = Image.new(\"RGB\", (37, 23), (0, 0, 128)); px = im.load()\n"
    "for y in range(23):\n"
    "  for x in range(37):\n"
    "    if x < 5 or (y < 4 and x < 20) or (10 <= y < 13 and x < 15): px[x, y] = (255, 40, 0)\n"
    "    elif x > 30: px[x, y] = (0, 200, 60)\n"
    "im.save(\"p.ppm\")'";

// Each command converts the three-colour p.ppm with netpbm, ImageMagick or Pillow. One scan covers
// all the files, and each file is then checked by its padded name, so one wrong probe does not
// hide the others.
TEST_F(HeaderProbesTest, ReadsWidthHeightAndDepthFromFilesOtherProgramsWrote) {
    Run(kMakePicture);
    struct Case {
        const char* file;
        const char* command;
        const char* entry;  // "" when the file must not be listed
    };
    const Case cases[] = {
        {"nb1.pcx", "ppmtopgm p.ppm | pgmtopbm | ppmtopcx > nb1.pcx", "NB1     .PCX|1|37|23|1"},
        {"nb4.pcx", "ppmtopcx -planes 4 p.ppm > nb4.pcx", "NB4     .PCX|1|37|23|4"},
        {"nb8.pcx", "ppmtopcx -8bit p.ppm > nb8.pcx", "NB8     .PCX|1|37|23|8"},
        {"nb24.pcx", "ppmtopcx -24bit p.ppm > nb24.pcx", "NB24    .PCX|1|37|23|24"},
        {"pil1.pcx", "/usr/bin/python3 -c 'from PIL import Image; Image.open(\"p.ppm\").convert(\"1\").save(\"pil1.pcx\")'",
         "PIL1    .PCX|1|37|23|1"},
        {"im24.pcx", "/usr/bin/convert p.ppm -type truecolor im24.pcx", "IM24    .PCX|1|37|23|24"},
        // Three colours need a global colour table of 4 entries: 2 bits.
        {"im.gif", "/usr/bin/convert p.ppm im.gif", "IM      .GIF|3|37|23|2"},
        {"nb.gif", "ppmtogif p.ppm > nb.gif", "NB      .GIF|3|37|23|2"},
        {"im.tif", "/usr/bin/convert p.ppm im.tif", "IM      .TIF|4|37|23|24"},
        {"mm.tif", "/usr/bin/convert p.ppm im.tif && tiffcp -B im.tif mm.tif", "MM      .TIF|4|37|23|24"},
        {"pilp.tif", "/usr/bin/python3 -c 'from PIL import Image; Image.open(\"p.ppm\").convert(\"P\").save(\"pilp.tif\")'",
         "PILP    .TIF|4|37|23|8"},
        {"pil1.tif", "/usr/bin/python3 -c 'from PIL import Image; Image.open(\"p.ppm\").convert(\"1\").save(\"pil1.tif\")'",
         "PIL1    .TIF|4|37|23|1"},
        {"nb24.bmp", "ppmtobmp -bpp 24 p.ppm > nb24.bmp", "NB24    .BMP|5|37|23|24"},
        {"nb8.bmp", "ppmtobmp -bpp 8 p.ppm > nb8.bmp", "NB8     .BMP|5|37|23|8"},
        {"im.bmp", "/usr/bin/convert p.ppm -compress none bmp3:im.bmp", "IM      .BMP|5|37|23|24"},
        // Pillow fills in the count of colours used, which the probe refuses.
        {"pil16.bmp", "/usr/bin/python3 -c 'from PIL import Image; Image.open(\"p.ppm\").convert(\"P\", colors=16).save(\"pil16.bmp\")'",
         ""},
        {"im.tga", "/usr/bin/convert p.ppm im.tga", "IM      .TGA|8|37|23|24"},
        {"nb.tga", "ppmtotga p.ppm > nb.tga", "NB      .TGA|8|37|23|8"},
        {"nb.lbm", "ppmtoilbm p.ppm > nb.lbm", "NB      .LBM|7|37|23|2"},
        {"nb24.lbm", "ppmtoilbm -24force p.ppm > nb24.lbm", "NB24    .LBM|7|37|23|24"},
        {"im.eps", "/usr/bin/convert p.ppm eps2:im.eps", "IM      .EPS|9|0|0|0"},
    };
    // Every file is written before the single scan, and Run fails the test if a converter is
    // missing or fails.
    for (const Case& c : cases) Run(c.command);
    ScanDirectory();
    const std::vector<std::string> listing = Listing();
    for (const Case& c : cases) {
        std::string name = c.file;
        // Upper-casing and inserting spaces before the dot recreates the scan's padding for
        // three-letter extensions: "nb1.pcx" becomes "NB1     .PCX".
        for (char& ch : name) ch = static_cast<char>(toupper(ch));
        const std::size_t dot = name.find('.');
        name.insert(dot, 8 - dot, ' ');
        EXPECT_EQ(EntryFor(listing, name), c.entry) << c.command;
    }
}

// Bytes with a few values placed at offsets.
std::string Bytes(std::size_t size, std::initializer_list<std::pair<std::size_t, std::string>> at) {
    // Later placements overwrite earlier ones where they overlap. A value that runs past the end
    // lengthens the string.
    std::string bytes(size, '\0');
    for (const auto& [offset, value] : at) bytes.replace(offset, value.size(), value);
    return bytes;
}

// Word(320) is 40h 01h and BigWord(320) is 01h 40h.
std::string Word(uint16_t v) { return std::string{static_cast<char>(v & 0xFF), static_cast<char>(v >> 8)}; }
std::string BigWord(uint16_t v) { return std::string{static_cast<char>(v >> 8), static_cast<char>(v & 0xFF)}; }

// A WPG file header, start record and colour map record with `colours` entries.
std::string Wpg(uint16_t width, uint16_t height, uint16_t first, uint16_t colours, std::size_t size = 40) {
    // Width, height, first colour index and colour count go in as little-endian words at offsets
    // 20, 22, 28 and 30. The cases show a count of 256 listed as depth 8, 16 as 4, and 255 or 1 as
    // 1. A first index other than 0, or a file cut to 32 bytes, is refused.
    return Bytes(size, {{0, "\xFFWPC"}, {16, "\x0F\x06"}, {20, Word(width)}, {22, Word(height)},
                        {24, "\x0E\xFF"}, {28, Word(first)}, {30, Word(colours)}});
}

// A TIF file with one directory at offset 8 of the given (tag, type, count, value) entries.
std::string Tif(bool little, std::vector<std::array<uint32_t, 4>> entries) {
    // w and d write 16- and 32-bit values in the byte order named by the II or MM mark. After the
    // mark come 42, directory offset 8, the entry count, 12-byte entries and a zero next-directory
    // offset.
    auto w = [little](uint32_t v) { return little ? Word(static_cast<uint16_t>(v)) : BigWord(static_cast<uint16_t>(v)); };
    auto d = [little, w](uint32_t v) {
        return little ? w(v & 0xFFFF) + w(v >> 16) : w(v >> 16) + w(v & 0xFFFF);
    };
    std::string bytes = little ? "II" : "MM";
    bytes += w(42) + d(8) + w(static_cast<uint16_t>(entries.size()));
    for (const auto& e : entries) {
        bytes += w(e[0]) + w(e[1]) + d(e[2]);
        bytes += e[1] == 3 ? w(e[3]) + w(0) : d(e[3]);  // SHORT values sit left-justified
    }
    return bytes + d(0);
}

TEST_F(HeaderProbesTest, ListsOrRefusesMalformedHeadersAsTheRulesSay) {
    struct Case {
        const char* name;
        std::string bytes;
        const char* entry;
    };
    // The flags 83h hold a colour-table field of 3, so 2^4 = 16 entries, listed as depth 4. The
    // GIF must be at least 33 bytes: 32 is refused.
    const std::string gif = "GIF87a" + Word(320) + Word(200) + "\x83";
    // BMP needs more than 54 bytes, one plane, a zero colours-used count at 46 and no compression
    // at 30. TGA needs more than 18 bytes, reading its depth at 16. LBM needs BMHD as the first
    // chunk, with planes at 28.
    const Case cases[] = {
        {"gif32.gif", gif + std::string(32 - gif.size(), '\0'), ""},
        {"gif33.gif", gif + std::string(33 - gif.size(), '\0'), "GIF33   .GIF|3|320|200|4"},
        {"gif7.gif", "GIF7" + std::string(40, '\0'), ""},
        {"bmp.bmp", Bytes(55, {{0, "BM"}, {18, Word(640)}, {22, Word(480)}, {26, Word(1)}, {28, Word(4)}}),
         "BMP     .BMP|5|640|480|4"},
        {"bmp54.bmp", Bytes(54, {{0, "BM"}, {18, Word(640)}, {22, Word(480)}, {26, Word(1)}}), ""},
        {"planes.bmp", Bytes(60, {{0, "BM"}, {26, Word(2)}}), ""},
        {"used.bmp", Bytes(60, {{0, "BM"}, {26, Word(1)}, {46, "\x10"}}), ""},
        {"rle.bmp", Bytes(60, {{0, "BM"}, {26, Word(1)}, {28, Word(8)}, {30, "\x01"}}), ""},
        {"tga19.tga", Bytes(19, {{12, Word(7)}, {14, Word(9)}, {16, "\x20"}}), "TGA19   .TGA|8|7|9|32"},
        {"tga18.tga", std::string(18, '\x01'), ""},
        {"lbm.lbm", Bytes(41, {{0, "FORM"}, {8, "ILBM"}, {12, "BMHD"}, {20, BigWord(320)}, {22, BigWord(256)}, {28, "\x05"}}),
         "LBM     .LBM|7|320|256|5"},
        {"cmap.lbm", Bytes(41, {{0, "FORM"}, {8, "ILBM"}, {12, "CMAP"}}), ""},
        {"wpg256.wpg", Wpg(100, 50, 0, 256), "WPG256  .WPG|6|100|50|8"},
        {"wpg16.wpg", Wpg(100, 50, 0, 16), "WPG16   .WPG|6|100|50|4"},
        {"wpg255.wpg", Wpg(100, 50, 0, 255), "WPG255  .WPG|6|100|50|1"},
        {"wpg1.wpg", Wpg(100, 50, 0, 1), "WPG1    .WPG|6|100|50|1"},
        {"first.wpg", Wpg(100, 50, 1, 16), ""},
        {"wpg32.wpg", Wpg(100, 50, 0, 16, 32), ""},
        {"pcx3800.pcx", Bytes(129, {{0, "\x0A"}, {3, "\x08"}, {8, Word(3799)}, {65, "\x01"}}), "PCX3800 .PCX|1|3800|1|8"},
        {"pcx3801.pcx", Bytes(129, {{0, "\x0A"}, {3, "\x08"}, {8, Word(3800)}, {65, "\x01"}}), ""},
        {"flipped.pcx", Bytes(129, {{0, "\x0A"}, {4, Word(10)}, {8, Word(5)}}), ""},
        {"odd.pcx", Bytes(129, {{0, "\x0A"}, {3, "\x04"}, {8, Word(9)}, {10, Word(9)}, {65, "\x01"}}), "ODD     .PCX|1|10|10|0"},
        {"short.pcx", Bytes(128, {{0, "\x0A"}}), ""},
        {"notpcx.pcx", Bytes(200, {{0, "\x0B"}}), ""},
        {"ii.tif", Tif(true, {{256, 4, 1, 70000 + 100}, {257, 3, 1, 50}, {258, 3, 1, 4}}), "II      .TIF|4|4564|50|4"},
        {"mm.tif", Tif(false, {{256, 3, 1, 100}, {257, 3, 1, 50}, {277, 3, 1, 3}, {258, 3, 3, 0}}), "MM      .TIF|4|100|50|24"},
        {"mmlong.tif", Tif(false, {{256, 4, 1, 100}, {257, 4, 1, 50}}), "MMLONG  .TIF|4|100|50|1"},
        {"nowidth.tif", Tif(true, {{257, 3, 1, 50}}), ""},
        {"other.tif", "XX" + Tif(true, {{256, 3, 1, 1}, {257, 3, 1, 1}}).substr(2), ""},
        {"short.tif", "II*\0", ""},
        {"far.tif", "II*" + std::string(1, '\0') + Word(0xFFFF) + Word(0x7FFF), ""},
        {"cut.tif", Tif(true, {{256, 3, 1, 100}, {257, 3, 1, 50}}).substr(0, 20), ""},
    };
    // ii.tif gives a LONG width of 70100, yet the listing shows 4564 = 70100 - 65536, only its low
    // 16 bits. mm.tif lists 3 samples as depth 24, and with no BitsPerSample tag mmlong.tif lists
    // depth 1. A Xmax below Xmin in flipped.pcx is refused, while odd.pcx, 4 bits in one plane, is
    // listed with depth 0.
    for (const Case& c : cases) Write(c.name, c.bytes);
    ScanDirectory();
    const std::vector<std::string> listing = Listing();
    std::size_t expected_count = 0;
    for (const Case& c : cases) {
        std::string name = c.name;
        for (char& ch : name) ch = static_cast<char>(toupper(ch));
        name.insert(name.find('.'), 8 - name.find('.'), ' ');
        EXPECT_EQ(EntryFor(listing, name), c.entry) << c.name;
        if (*c.entry) ++expected_count;
    }
    // The count check also catches files that were listed when they should have been refused.
    EXPECT_EQ(listing.size(), expected_count);
}

TEST(LowestBitIndexTest, FindsTheLowestSetBitAboveBitZero) {
    const std::pair<uint16_t, uint16_t> cases[] = {{2, 1}, {16, 4}, {256, 8}, {255, 1}, {0x8000, 15},
                                                   {0, 0}, {1, 0},  {3, 1}};
    // Bit 0 is skipped: 255 and 3 give 1, their bit 1, while 1 and 0, with no set bit above bit 0,
    // give 0.
    for (const auto& [n, k] : cases) EXPECT_EQ(LowestBitIndex(n), k) << n;
}

TEST_F(HeaderProbesTest, ThePcxProbeLeavesTheLastHeaderItReadInPcxHeader) {
    // The 129 bytes hold manufacturer 0Ah at byte 0 and a plane count of 3 at byte 65.
    Write("a.pcx", std::string(1, '\x0A') + std::string(64, '\0') + "\x03" + std::string(63, '\0'));
    ScanDirectory();
    EXPECT_EQ(PcxHeader.Manufacturer, 10);
    EXPECT_EQ(PcxHeader.Planes, 3);
}

}  // namespace
