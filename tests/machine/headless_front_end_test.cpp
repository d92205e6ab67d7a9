// The headless front end's screen files, written when the key script reaches them: the text
// screen, its attributes, and the picture (a text mode through the console font, a graphics
// mode pixel for pixel) read back by an independent reader.

#include <gtest/gtest.h>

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
