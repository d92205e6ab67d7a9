// The headless front end's screen files, written when the key script reaches them: the text
// screen, its attributes, and the picture (a text mode through the console font, a graphics
// mode pixel for pixel) read back by an independent reader.

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "machine/program_end.h"
#include "platform/interrupts.h"
#include "platform/memory.h"
#include "tests/support/test_machine.h"

namespace {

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

// Pixels of a PNG through Pillow, as "P6" PPM bytes.
std::string PngAsPpm(const ScratchFolder& folder, const std::string& name) {
    const std::string png = (folder.path() / name).string();
    const std::string ppm = png + ".ppm";
    const std::string command = "/usr/bin/python3 -c 'import sys;from PIL import Image;"
                                "Image.open(sys.argv[1]).convert(\"RGB\").save(sys.argv[2],\"PPM\")' " +
                                png + " " + ppm;
    if (std::system(command.c_str()) != 0) return {};
    return folder.Read(name + ".ppm");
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
    const std::string text = PngAsPpm(folder, "text.png");
    ASSERT_TRUE(text.starts_with("P6\n640 400\n255\n")) << text.substr(0, 16);
    EXPECT_EQ(text.substr(15, 3), "\xFF\xFF\x55");    // top-left pixel of the block
    EXPECT_EQ(text.substr(15 + 8 * 3, 3), std::string(3, '\0'));  // the next cell is blank

    SetMode(0x13);
    std::vector<uint8_t> line(320);
    for (int x = 0; x < 320; ++x) line[x] = static_cast<uint8_t>(x % 16);
    platform::CopyToMemory({platform::kGraphicsSegment, 0}, line.data(), line.size());
    ReadKey();
    const std::string picture = PngAsPpm(folder, "picture.png");
    ASSERT_TRUE(picture.starts_with("P6\n320 200\n255\n")) << picture.substr(0, 16);
    EXPECT_EQ(picture.substr(15, 6), std::string("\0\0\0\0\0\xAA", 6));  // colours 0 and 1 of the default palette
    EXPECT_EQ(picture.substr(15 + 14 * 3, 3), "\xFF\xFF\x55");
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
