// The headless front end's screen files, written when the key script reaches them: the text
// screen, its attributes, and the picture (a text mode through the console font, a graphics
// mode pixel for pixel) read back by an independent reader.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "machine/program_end.h"
#include "platform/interrupts.h"
#include "platform/memory.h"
#include "tests/support/rgb_picture.h"
#include "tests/support/test_machine.h"

namespace {

using test_support::ReadWithPillow;
using test_support::RgbPicture;
using test_support::ScratchFolder;
using test_support::TestMachine;

void ReadKey() {
    platform::Registers registers;
    platform::Interrupt(0x16, registers);
}

void SetMode(uint16_t mode) {
    platform::Registers registers;
    registers.ax = mode;
    platform::Interrupt(0x10, registers);
}

TEST(HeadlessFrontEndTest, WritesTheTextScreenAndItsAttributesWhenTheScriptReachesThem) {
    ScratchFolder folder;
    const std::string text = (folder.path() / "screen.txt").string();
    const std::string attributes = (folder.path() / "attrs.txt").string();
    TestMachine pc([&](machine::Settings& settings) {
        settings.keys = "Enter @text=" + text + " @attrs=" + attributes + " Esc";
    });
    const uint8_t cells[] = {0xC9, 0x1F, 'O', 0x4E, 'K', 0x4E};
    platform::CopyToMemory({platform::kColorTextSegment, 0}, cells, sizeof cells);
    ReadKey();  // Enter: nothing written yet
    EXPECT_FALSE(std::filesystem::exists(text));
    ReadKey();  // the script reaches the two writes before it hands out Esc
    const std::string screen = folder.Read("screen.txt");
    const std::string blank_row(80, ' ');
    EXPECT_EQ(screen.substr(0, screen.find('\n')), "\u2554OK" + blank_row.substr(3));
    EXPECT_EQ(std::count(screen.begin(), screen.end(), '\n'), 25);
    const std::string attribute_rows = folder.Read("attrs.txt");
    EXPECT_TRUE(attribute_rows.starts_with("1F4E4E0707"));
    EXPECT_EQ(attribute_rows.size(), 25u * 161u);
}

TEST(HeadlessFrontEndTest, APngOfAGraphicsModeHoldsItsPixelsAndOfATextModeItsGlyphs) {
    ScratchFolder folder;
    TestMachine pc([&](machine::Settings& settings) {
        settings.keys = "@png=" + (folder.path() / "text.png").string() + " Enter @png=" +
                        (folder.path() / "picture.png").string() + " Esc";
    });
    const uint8_t cells[] = {0xDB, 0x0E};  // a full block in yellow
    platform::CopyToMemory({platform::kColorTextSegment, 0}, cells, sizeof cells);
    ReadKey();
    const RgbPicture text = ReadWithPillow(folder.path() / "text.png");
    ASSERT_EQ(text.width, 640);
    ASSERT_EQ(text.height, 400);
    EXPECT_EQ(text.Colour(0, 0), 0xFFFF55u);  // top-left pixel of the block
    EXPECT_EQ(text.Colour(8, 0), 0u);         // the next cell is blank

    SetMode(0x13);
    std::vector<uint8_t> line(320);
    for (int x = 0; x < 320; ++x) line[x] = static_cast<uint8_t>(x % 16);
    platform::CopyToMemory({platform::kGraphicsSegment, 0}, line.data(), line.size());
    ReadKey();
    const RgbPicture picture = ReadWithPillow(folder.path() / "picture.png");
    ASSERT_EQ(picture.width, 320);
    ASSERT_EQ(picture.height, 200);
    EXPECT_EQ(picture.Colour(0, 0), 0u);  // colours 0 and 1 of the default palette
    EXPECT_EQ(picture.Colour(1, 0), 0x0000AAu);
    EXPECT_EQ(picture.Colour(14, 0), 0xFFFF55u);
}

// The text modes of 43 and 50 rows and the EGA's of 25: @text writes every row, @png draws
// each in the console font of its character height (14 on the EGA, 8 for 43 and 50 rows;
// the VGA's 25 rows in 16 are above).
TEST(HeadlessFrontEndTest, EveryTextModeIsWrittenWithItsRowsAndDrawnInItsFont) {
    const struct {
        const char* adapter;
        int scan_lines_code;  // AX=12xxh BL=30h: 1 = 350, 2 = 400 (the EGA has 350 alone)
        bool font_8x8;        // AX=1112h
        int rows;
        int font_height;
    } cases[] = {
        {"vga", 1, true, 43, 8}, {"vga", 2, true, 50, 8}, {"ega", 1, false, 25, 14},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.adapter) + " " + std::to_string(c.rows));
        ScratchFolder folder;
        TestMachine pc([&](machine::Settings& settings) {
            settings.adapter = c.adapter;
            settings.keys = "@png=" + (folder.path() / "text.png").string() + " @text=" +
                            (folder.path() / "text.txt").string() + " Esc";
        });
        platform::Registers registers;
        registers.ax = static_cast<uint16_t>(0x1200 | c.scan_lines_code);
        registers.bx = 0x30;
        platform::Interrupt(0x10, registers);
        SetMode(0x03);
        if (c.font_8x8) {
            registers = {};
            registers.ax = 0x1112;
            platform::Interrupt(0x10, registers);
        }
        // A full block in yellow in the first and the last row.
        const uint8_t block[] = {0xDB, 0x0E};
        platform::CopyToMemory({platform::kColorTextSegment, 0}, block, sizeof block);
        platform::CopyToMemory({platform::kColorTextSegment, static_cast<uint16_t>((c.rows - 1) * 160)}, block,
                               sizeof block);
        ReadKey();
        const RgbPicture text = ReadWithPillow(folder.path() / "text.png");
        EXPECT_EQ(text.width, 640);
        ASSERT_EQ(text.height, c.rows * c.font_height);
        EXPECT_EQ(text.Colour(0, c.font_height - 1), 0xFFFF55u);  // the block's last pixel row
        EXPECT_EQ(text.Colour(0, c.font_height), 0u);             // the cell below is blank
        EXPECT_EQ(text.Colour(0, text.height - 1), 0xFFFF55u);
        const std::string screen = folder.Read("text.txt");
        EXPECT_EQ(std::count(screen.begin(), screen.end(), '\n'), c.rows);
        EXPECT_TRUE(screen.ends_with("\u2588" + std::string(79, ' ') + "\n"));
    }
}

TEST(HeadlessFrontEndTest, AScreenFileThatCannotBeWrittenEndsTheRunNamingIt) {
    TestMachine pc([](machine::Settings& settings) { settings.keys = "@text=/nonexistent-folder/x.txt Esc"; });
    try {
        ReadKey();
        FAIL() << "the read returned";
    } catch (const machine::ProgramEnd& end) {
        EXPECT_EQ(end.exit_code, 3);
        EXPECT_NE(end.message.find("/nonexistent-folder/x.txt"), std::string::npos);
    }
}

}  // namespace
