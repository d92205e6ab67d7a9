// Writing the screen out: text and attribute dumps, the console font and PNG files read
// back by an independent reader.

#include <gtest/gtest.h>

#include <string>

#include "machine/front/code_page_437.h"
#include "machine/front/console_font.h"
#include "machine/front/picture.h"
#include "machine/front/screen_files.h"
#include "tests/support/rgb_picture.h"
#include "tests/support/test_machine.h"

namespace {

using machine::vga::TextSnapshot;

// Cells are character and attribute pairs in row order, three a row, so cells 0 to 2 are the top
// row and 3 to 5 the bottom row.
TextSnapshot SmallScreen() {
    TextSnapshot screen;
    screen.columns = 3;
    screen.rows = 2;
    screen.cells = {{0xC9, 0x1F}, {0xCD, 0x1F}, {'A', 0xF0}, {0x00, 0x07}, {0x91, 0x4E}, {0x7F, 0x70}};
    return screen;
}

TEST(ScreenDumpTest, TextAndAttributesRowByRow) {
    // Code 00h dumps as a space, and 7Fh as its code page 437 symbol rather than a control code;
    // each row ends with a newline.
    EXPECT_EQ(machine::front::TextDump(SmallScreen()), "\u2554\u2550A\n \u00E6\u2302\n");
    // Each attribute becomes two upper-case hex digits with no separator, one line a screen row.
    EXPECT_EQ(machine::front::AttributeDump(SmallScreen()), "1F1FF0\n074E70\n");
}

TEST(CodePage437Test, EveryCodeMapsToOneUnicodeCharacterAndBack) {
    // Code 0 is never looked up.
    for (int code = 1; code < 256; ++code) {
        const char32_t character = machine::front::Cp437ToUnicode(static_cast<uint8_t>(code));
        if (code < 0x20 || code == 0x7F) continue;  // the symbols shown for control codes
        EXPECT_EQ(machine::front::UnicodeToCp437(character), code) << code;
    }
    std::string text;
    // U+2593 takes three UTF-8 bytes, so decoding it from position 0 leaves position at 3.
    machine::front::AppendUtf8(text, 0x2593);
    std::size_t position = 0;
    EXPECT_EQ(machine::front::NextUtf8(text, position), U'\u2593');
    EXPECT_EQ(position, 3u);
}

TEST(ConsoleFontTest, HasEveryGlyphTheBoxesAndBlocksNeed) {
    for (int height : {16, 14, 8}) {
        SCOPED_TRACE(height);
        std::string error;
        const std::optional<machine::front::ConsoleFont> font = machine::front::ConsoleFont::Load(height, error);
        ASSERT_TRUE(font) << error;
        EXPECT_EQ(font->height(), height);
        // A glyph is one byte a row, so counting the set bits over all its rows shows whether any
        // dot is lit.
        for (int code : {0x41, 0xB0, 0xB1, 0xB2, 0xC4, 0xCD, 0xC9, 0xDB, 0xDC, 0xDF, 0x10, 0x11, 0xE0}) {
            const uint8_t* glyph = font->Glyph(static_cast<uint8_t>(code));
            int lit = 0;
            for (int row = 0; row < height; ++row) lit += __builtin_popcount(glyph[row]);
            EXPECT_GT(lit, 0) << "code " << code;
        }
        const uint8_t* full_block = font->Glyph(0xDB);
        // The full block fills all eight columns of every row, and the space none.
        for (int row = 0; row < height; ++row) EXPECT_EQ(full_block[row], 0xFF);
        const uint8_t* blank = font->Glyph(' ');
        for (int row = 0; row < height; ++row) EXPECT_EQ(blank[row], 0);
    }
}

TEST(PictureTest, ATextScreenDrawnWithTheFontAndWrittenAsPngReadsBackThePixels) {
    std::string error;
    const std::optional<machine::front::ConsoleFont> font = machine::front::ConsoleFont::Load(16, error);
    ASSERT_TRUE(font) << error;
    TextSnapshot screen = SmallScreen();
    screen.cells[3] = {0xDB, 0x1E};  // full block, yellow on blue
    // Each cell is 8 pixels wide and as tall as the font: 3 x 8 = 24 wide and 2 x 16 = 32 high.
    const machine::vga::Frame frame = machine::front::RenderTextScreen(screen, *font);
    ASSERT_EQ(frame.width, 24);
    ASSERT_EQ(frame.height, 32);
    // The pixels are row by row at three bytes each, so (x, y) starts at (y x width + x) x 3.
    const auto pixel = [&](int x, int y) { return &frame.rgb[(static_cast<std::size_t>(y) * frame.width + x) * 3]; };
    // y = 20 is past the first 16 rows, so (3, 20) lies in cell 3, whose attribute 1Eh gives a
    // yellow of FFh red and 55h blue.
    EXPECT_EQ(pixel(3, 20)[0], 0xFF);  // inside the block: yellow
    EXPECT_EQ(pixel(3, 20)[2], 0x55);
    // (16, 0) is the top row of the third cell, above the letter's dots, so it shows the
    // background. With blink off, F0h makes that background bright white.
    EXPECT_EQ(pixel(16, 0)[0], 0xFF);  // "A" with attribute F0h and blink off: white background
    EXPECT_EQ(pixel(16, 0)[1], 0xFF);
    screen.blink_enabled = true;       // the same cell with blink on: light grey background
    // Index 16 x 3 is pixel (16, 0) again. With blink on, the top bit of F0h no longer brightens
    // the background, which drops to grey AAh.
    EXPECT_EQ(machine::front::RenderTextScreen(screen, *font).rgb[(16) * 3], 0xAA);

    test_support::ScratchFolder folder;
    const std::string png = (folder.path() / "screen.png").string();
    ASSERT_TRUE(machine::front::WritePng(png, frame, error)) << error;
    // The PNG read back by Pillow must match the frame byte for byte.
    const test_support::RgbPicture read = test_support::ReadWithPillow(png);
    ASSERT_EQ(read.width, 24);
    ASSERT_EQ(read.height, 32);
    EXPECT_EQ(read.rgb, frame.rgb);
}

}  // namespace
