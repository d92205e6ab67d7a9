// Recognising PCX files and reading their header, palette and gray table.

#include "pcx/pcx_header.h"

#include <gtest/gtest.h>

#include <string>

#include "pcx/codec_tables.h"
#include "pcx/tone_curves.h"
#include "platform/failure.h"
#include "tests/pcx/picture_pixels.h"

namespace {

using pcx_test::Bytes;

// The defaults are a 10 by 10 picture of one 8-bit plane with 10 bytes a line, which the reader
// accepts as 256 colours. The coordinates are inclusive, so the width is xmax - xmin + 1.
struct HeaderFields {
    uint8_t planes = 1;
    uint8_t bits = 8;
    uint16_t xmin = 0, ymin = 0, xmax = 9, ymax = 9;
    uint16_t bytes_per_line = 10;
};

// Writes the fields at their PCX header offsets, 16-bit values little-endian, with fixed values in
// bytes 1 and 2. Every other byte stays 0, the 48-byte ColorMap from byte 16 included, and the
// 16-colour case depends on that.
Bytes Header(const HeaderFields& fields) {
    Bytes header(128, 0);
    header[0] = 10;
    header[1] = 5;
    header[2] = 1;
    header[3] = fields.bits;
    auto word = [&](int at, uint16_t value) {
        header[at] = static_cast<uint8_t>(value);
        header[at + 1] = static_cast<uint8_t>(value >> 8);
    };
    word(4, fields.xmin);
    word(6, fields.ymin);
    word(8, fields.xmax);
    word(10, fields.ymax);
    header[65] = fields.planes;
    word(66, fields.bytes_per_line);
    return header;
}

// Copies byte for byte, zeros included, into the string that ScratchFolder::Write takes.
std::string Text(const Bytes& bytes) { return {bytes.begin(), bytes.end()}; }

// The folder is declared before pc, so it is built first and its path exists when the machine is
// given it.
class PcxHeaderTest : public ::testing::Test {
protected:
    // Writes a file of `header`, `body` bytes of 0 and, when given, a 769-byte palette trailer.
    std::string Write(const std::string& name, const Bytes& header, std::size_t body = 0, const Bytes& palette = {}) {
        Bytes file = header;
        file.resize(file.size() + body, 0);
        if (!palette.empty()) {
            // The trailer is a marker byte 12 followed by 768 palette bytes, 769 bytes in all.
            file.push_back(12);
            file.insert(file.end(), palette.begin(), palette.end());
        }
        folder.Write(name, Text(file));
        return name;
    }

    test_support::ScratchFolder folder;
    pcx_test::CodecMachine pc{folder.path()};
};

// Width worked through: 3900 - 100 + 1 = 3801 is accepted, and 3801 - 0 + 1 = 3802 is not. A
// missing file, or one in a folder that does not exist, gives false here rather than the throw
// ReadPcxHeader gives.
TEST_F(PcxHeaderTest, IsPcxFileWantsAFullHeaderStartingWith10AndAtMost3801Pixels) {
    struct Case {
        const char* what;
        Bytes file;
        bool is_pcx;
    };
    Bytes not_pcx = Header({});
    not_pcx[0] = 11;
    Bytes short_header = Header({});
    short_header.pop_back();
    const Case cases[] = {
        {"a bare 128-byte header", Header({}), true},
        {"127 bytes", short_header, false},
        {"another first byte", not_pcx, false},
        {"3801 pixels wide", Header({.xmin = 100, .xmax = 3900}), true},
        {"3802 pixels wide", Header({.xmax = 3801}), false},
        {"Xmax below Xmin wraps to a huge width", Header({.xmin = 5, .xmax = 3}), false},
        {"the height is not tested", Header({.ymin = 5, .ymax = 3}), true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        folder.Write("TEST.PCX", Text(c.file));
        EXPECT_EQ(IsPcxFile("TEST.PCX"), c.is_pcx);
    }
    EXPECT_FALSE(IsPcxFile("MISSING.PCX"));
    EXPECT_FALSE(IsPcxFile("NODIR\\TEST.PCX"));
}

TEST_F(PcxHeaderTest, RefusesPicturesTheCodecCannotHoldBeforeAnyLineIsRead) {
    struct Case {
        const char* what;
        HeaderFields fields;
        PcxRefusal refusal;
        uint16_t kind;
    };
    // Limits from these cases: a line buffer of 11404 bytes takes 256 colours at 11404 bytes a
    // line. True colour fits at 3 × 3801 = 11403 but not at 3 × 3802. Sixteen colours are spread
    // to a byte per pixel, and 1426 × 8 = 11408 is more than the buffer. A 10-pixel line needs 10
    // bytes at 8 bits but only 2 at 1 bit.
    const Case cases[] = {
        {"black and white", {.planes = 1, .bits = 1, .bytes_per_line = 2}, PcxRefusal::kNone, 1},
        {"16 colours", {.planes = 4, .bits = 1, .bytes_per_line = 2}, PcxRefusal::kNone, 4},
        {"256 colours", {.planes = 1, .bits = 8}, PcxRefusal::kNone, 8},
        {"true colour", {.planes = 3, .bits = 8}, PcxRefusal::kNone, 24},
        {"2-bit packed pixels", {.planes = 1, .bits = 2}, PcxRefusal::kUnknownKind, 0},
        {"4-bit packed pixels", {.planes = 1, .bits = 4}, PcxRefusal::kUnknownKind, 0},
        {"three bit planes", {.planes = 3, .bits = 1}, PcxRefusal::kUnknownKind, 0},
        {"two byte planes", {.planes = 2, .bits = 8}, PcxRefusal::kUnknownKind, 0},
        {"no lines (Ymax one below Ymin)", {.ymin = 1, .ymax = 0}, PcxRefusal::kEmpty, 0},
        {"no columns", {.xmin = 1, .xmax = 0}, PcxRefusal::kEmpty, 0},
        {"too wide", {.xmax = 3801, .bytes_per_line = 3802}, PcxRefusal::kTooWide, 0},
        {"lines shorter than the width", {.bytes_per_line = 9}, PcxRefusal::kLineTooShort, 0},
        {"no bytes per line", {.planes = 4, .bits = 1, .bytes_per_line = 0}, PcxRefusal::kLineTooShort, 0},
        {"true colour wider than three planes fit",
         {.planes = 3, .bits = 8, .bytes_per_line = 3802}, PcxRefusal::kLineTooLong, 0},
        {"the widest true colour fits", {.planes = 3, .bits = 8, .xmax = 3800, .bytes_per_line = 3801},
         PcxRefusal::kNone, 24},
        {"16 colours too long to spread to bytes",
         {.planes = 4, .bits = 1, .bytes_per_line = 1426}, PcxRefusal::kLineTooLong, 0},
        {"256 colours up to the whole line buffer", {.bytes_per_line = 11404}, PcxRefusal::kNone, 8},
        {"256 colours beyond the line buffer", {.bytes_per_line = 11405}, PcxRefusal::kLineTooLong, 0},
    };
    const Bytes palette(768, 0);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Write("TEST.PCX", Header(c.fields), 10, palette);
        // The 99 shows that a refusal writes 0 into ImageKind rather than leaving it alone.
        ImageKind = 99;
        EXPECT_EQ(ReadPcxHeader("TEST.PCX", false, 100, 100), c.refusal);
        EXPECT_EQ(ImageKind, c.kind);
        EXPECT_STRNE(PcxRefusalText(c.refusal), "");
    }
}

TEST_F(PcxHeaderTest, FillsThePaletteOfEachKind) {
    // Black and white: entry 0 black, entries 1 to 15 white, and the rest of the palette cleared.
    Write("MONO.PCX", Header({.planes = 1, .bits = 1, .bytes_per_line = 2}));
    ASSERT_EQ(ReadPcxHeader("MONO.PCX", false, 100, 100), PcxRefusal::kNone);
    EXPECT_EQ(Palette[0], 0);
    for (int i = 3; i < 48; ++i) EXPECT_EQ(Palette[i], 255) << i;
    for (int i = 48; i < 768; ++i) ASSERT_EQ(Palette[i], 0) << i;

    // 16 colours with an all-zero ColorMap: the standard palette, in the held header too.
    InitCodecTables();
    Write("PLANES.PCX", Header({.planes = 4, .bits = 1, .bytes_per_line = 2}));
    ASSERT_EQ(ReadPcxHeader("PLANES.PCX", false, 100, 100), PcxRefusal::kNone);
    for (int i = 0; i < 48; ++i) {
        EXPECT_EQ(PcxHeader.ColorMap[i], DefaultPalette16[i]);
        EXPECT_EQ(Palette[i], DefaultPalette16[i]);
    }
    EXPECT_EQ(Palette[3 * 15], 252);
    // And in 6-bit units: 252 becomes 63 and 84 becomes 21.
    ASSERT_EQ(ReadPcxHeader("PLANES.PCX", true, 100, 100), PcxRefusal::kNone);
    EXPECT_EQ(Palette[3 * 15], 63);
    EXPECT_EQ(Palette[3 * 8], 21);
    EXPECT_EQ(PaletteTop(), 63);

    // 256 colours: the last 768 bytes of the file, whatever the byte before them.
    Bytes palette(768);
    for (int i = 0; i < 768; ++i) palette[i] = static_cast<uint8_t>(i * 3 + 1);
    Bytes header = Header({});
    Write("INDEXED.PCX", header, 50, palette);
    ASSERT_EQ(ReadPcxHeader("INDEXED.PCX", false, 100, 100), PcxRefusal::kNone);
    EXPECT_TRUE(std::equal(palette.begin(), palette.end(), Palette.begin()));
    // 255 also comes out as 63 in 6-bit units.
    palette[767] = 255;
    Write("INDEXED.PCX", header, 50, palette);
    ASSERT_EQ(ReadPcxHeader("INDEXED.PCX", true, 100, 100), PcxRefusal::kNone);
    EXPECT_EQ(Palette[767], 63);

    // True colour: the 3-3-2 palette.
    Write("RGB.PCX", Header({.planes = 3, .bits = 8}));
    ASSERT_EQ(ReadPcxHeader("RGB.PCX", false, 100, 100), PcxRefusal::kNone);
    EXPECT_EQ(Palette[3 * 255], 224);
    EXPECT_EQ(Palette[3 * 255 + 1], 224);
    EXPECT_EQ(Palette[3 * 255 + 2], 192);
    EXPECT_EQ(Palette[3 * 0x8B], 128);      // 139 = 100 010 11
    EXPECT_EQ(Palette[3 * 0x8B + 1], 64);
    EXPECT_EQ(Palette[3 * 0x8B + 2], 192);
}

TEST_F(PcxHeaderTest, GrayTableFollowsThePaletteAndTheToneSettings) {
    Bytes palette(768, 0);
    for (int i = 0; i < 256; ++i) {
        palette[3 * i] = static_cast<uint8_t>(i);
        palette[3 * i + 1] = static_cast<uint8_t>(255 - i);
        palette[3 * i + 2] = static_cast<uint8_t>(i / 2);
    }
    Write("INDEXED.PCX", Header({}), 10, palette);
    ASSERT_EQ(ReadPcxHeader("INDEXED.PCX", false, 100, 100), PcxRefusal::kNone);
    for (int i = 0; i < 256; ++i) {
        // Luminance weights of 30, 59 and 11 percent, cut toward zero. Entry 0 is 0 + 59 × 255 =
        // 15045, over 100, which gives 150.
        ASSERT_EQ(GrayTable[i], (30 * i + 59 * (255 - i) + 11 * (i / 2)) / 100) << i;
    }
    const auto plain = GrayTable;

    // Gamma, then contrast, on every entry; 0 means no change.
    ASSERT_EQ(ReadPcxHeader("INDEXED.PCX", false, 150, 300), PcxRefusal::kNone);
    for (int i = 0; i < 256; ++i) {
        ASSERT_EQ(GrayTable[i], ContrastCurve(GammaCurve(plain[i], 150, false), 300, false)) << i;
    }
    ASSERT_EQ(ReadPcxHeader("INDEXED.PCX", false, 0, 0), PcxRefusal::kNone);
    EXPECT_EQ(GrayTable, plain);

    // True colour: the table maps levels; black and white: no curves at all.
    Write("RGB.PCX", Header({.planes = 3, .bits = 8}));
    // In true colour the table maps 6-bit levels. The ends 0 and 63 stay put, and with contrast
    // 100 an entry equals the gamma curve alone.
    ASSERT_EQ(ReadPcxHeader("RGB.PCX", true, 200, 100), PcxRefusal::kNone);
    EXPECT_EQ(GrayTable[0], 0);
    EXPECT_EQ(GrayTable[63], 63);
    EXPECT_EQ(GrayTable[16], GammaCurve(16, 200, true));
    Write("MONO.PCX", Header({.planes = 1, .bits = 1, .bytes_per_line = 2}));
    ASSERT_EQ(ReadPcxHeader("MONO.PCX", false, 200, 300), PcxRefusal::kNone);
    for (int i = 0; i < 256; ++i) ASSERT_EQ(GrayTable[i], i);
}

TEST_F(PcxHeaderTest, AFileTooShortForItsHeaderOrPaletteIsAReadFailure) {
    // The short file cuts the header at 100 bytes. NOPAL.PCX is 328 bytes, too short for the 768
    // palette bytes the reader takes from its end. Unlike IsPcxFile, a missing file throws here.
    folder.Write("SHORT.PCX", Text(Header({})).substr(0, 100));
    EXPECT_THROW((void)ReadPcxHeader("SHORT.PCX", false, 100, 100), platform::DosFailure);
    Write("NOPAL.PCX", Header({}), 200);
    EXPECT_THROW((void)ReadPcxHeader("NOPAL.PCX", false, 100, 100), platform::DosFailure);
    EXPECT_THROW((void)ReadPcxHeader("MISSING.PCX", false, 100, 100), platform::DosFailure);
}

}  // namespace
