// The video mode list: which of the driver's modes are offered, their order and menu texts,
// and the default choice.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "svga/svga_driver.h"
#include "tests/support/test_machine.h"
#include "textui/global_settings.h"
#include "viewer/video_modes.h"

namespace {

using test_support::TestMachine;

// Builds a machine whose settings name only the adapter; the tests use "ega" and "mono" to narrow
// the driver's modes.
TestMachine MachineWith(const std::string& adapter) {
    return TestMachine([&](machine::Settings& settings) { settings.adapter = adapter; });
}

// The driver started on the machine, and the start-up's own settings for the list.
void StartDriver(TestMachine& pc, std::vector<std::string> arguments = {}) {
    // The arguments go in before DriverInit so the driver start sees them, as the "/CHIPSET=27"
    // case relies on.
    pc->arguments = std::move(arguments);
    DriverInit();
    // Set to true here so a test can see BuildVideoModeList clear it when no mode is offered.
    GlobalSettings.GraphicsUsable = true;
    GlobalSettings.AdapterMemoryKb = GetVideoMemoryKb();
}

// Each menu item must sit in column 2, one row per mode, starting at row 1.
std::vector<std::string> MenuTexts() {
    std::vector<std::string> texts;
    for (int i = 0; i < VideoModeCount; ++i) {
        EXPECT_EQ(ModeMenu[i].Column, 2);
        EXPECT_EQ(ModeMenu[i].Row, i + 1);
        texts.push_back(ModeMenu[i].Text);
    }
    return texts;
}

TEST(VideoModeListTest, OrdersByDepthThenWidthThenHeightAndDefaultsTo640By480In256Colours) {
    TestMachine pc;
    StartDriver(pc);
    BuildVideoModeList();
    const std::vector<std::string> expected = {
        "  320 x  200 x  16 ", "  640 x  350 x  16 ", "  640 x  480 x  16 ", "  800 x  600 x  16 ",
        " 1024 x  768 x  16 ", " 1280 x 1024 x  16 ", "  320 x  200 x 256 ", "  640 x  400 x 256 ",
        "  640 x  480 x 256 ", "  800 x  600 x 256 ", " 1024 x  768 x 256 ", " 1280 x 1024 x 256 ",
        "  640 x  480 x 32k ", "  800 x  600 x 32k ", " 1024 x  768 x 32k ", " 1280 x 1024 x 32k ",
        "  640 x  480 x 64k ", "  800 x  600 x 64k ", " 1024 x  768 x 64k ", " 1280 x 1024 x 64k ",
        "  640 x  480 x 16M ", "  800 x  600 x 16M ", " 1024 x  768 x 16M ", " 1280 x 1024 x 16M ",
    };
    EXPECT_EQ(MenuTexts(), expected);
    // CurrentMode counts from 1: 640 x 480 x 256 is the ninth text, index 8 in VideoModeList, so
    // the default is 9.
    EXPECT_EQ(GlobalSettings.CurrentMode, 9);
    EXPECT_EQ(VideoModeList[8].Number, 0x101);
    EXPECT_EQ(VideoModeList[0].Number, 0x0D);
    EXPECT_EQ(VideoModeList[23].Number, 0x11B);
    EXPECT_TRUE(GlobalSettings.GraphicsUsable);
}

TEST(VideoModeListTest, LeavesOutModesBeyondTheMemoryOrTheColourDepth) {
    struct Case {
        uint16_t memory_kb;
        uint8_t max_bits;
        std::vector<uint16_t> numbers;  // OAK 87's modes that stay, in list order
        uint8_t default_mode;
    };
    // The default is a 1-based position in the list that remains. With 256 KB, 640 x 480 x 256
    // needs 640 * 480 bytes = 300 KB and drops out, so the default falls to 6, the last entry. A
    // 15-bit limit appends the four 32k modes after the 256-colour group and still drops every
    // deeper one.
    const Case cases[] = {
        // 640 x 400 x 8 needs 250 KB and stays; 640 x 480 x 8 needs 300 KB.
        {256, 24, {0x0D, 0x10, 0x12, 0x52, 0x13, 0x61}, 6},
        // 768 x 1024 sorts before 800 x 600: width first.
        {1024, 8, {0x0D, 0x10, 0x12, 0x57, 0x52, 0x56, 0x58, 0x13, 0x61, 0x53, 0x54, 0x59}, 10},
        {1024, 15, {0x0D, 0x10, 0x12, 0x57, 0x52, 0x56, 0x58, 0x13, 0x61, 0x53, 0x54, 0x59, 0x5A, 0x5B, 0x5C, 0x5D}, 10},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.memory_kb << " KB, " << int(c.max_bits) << " bits");
        TestMachine pc;
        StartDriver(pc, {"/CHIPSET=27"});
        // Overrides the memory size that StartDriver read from the driver, so the list is filtered
        // against the case's size.
        GlobalSettings.AdapterMemoryKb = c.memory_kb;
        BuildVideoModeList(c.max_bits);
        std::vector<uint16_t> numbers;
        for (int i = 0; i < VideoModeCount; ++i) numbers.push_back(VideoModeList[i].Number);
        EXPECT_EQ(numbers, c.numbers);
        EXPECT_EQ(GlobalSettings.CurrentMode, c.default_mode);
    }
}

TEST(VideoModeListTest, WithoutA256ColourModeUpTo640By480TheLastModeIsTheDefault) {
    // An "ega" adapter offers only the two 16-colour modes. With no 256-colour mode, CurrentMode 2
    // picks the last of them.
    TestMachine pc = MachineWith("ega");
    StartDriver(pc);
    BuildVideoModeList();
    EXPECT_EQ(MenuTexts(), (std::vector<std::string>{"  320 x  200 x  16 ", "  640 x  350 x  16 "}));
    EXPECT_EQ(GlobalSettings.CurrentMode, 2);
}

TEST(VideoModeListTest, NoGraphicsOnAMonochromeDisplayOrWhenNothingFits) {
    {
        TestMachine pc = MachineWith("mono");
        StartDriver(pc);
        BuildVideoModeList();
        EXPECT_EQ(VideoModeCount, 0);
        EXPECT_EQ(GlobalSettings.CurrentMode, 0);
        EXPECT_FALSE(GlobalSettings.GraphicsUsable);
    }
    {
        TestMachine pc;
        StartDriver(pc);
        // With no mode left, the count and CurrentMode are both 0, and GraphicsUsable is cleared.
        GlobalSettings.AdapterMemoryKb = 0;  // not even 320 x 200 x 16 (31 KB) fits
        BuildVideoModeList();
        EXPECT_EQ(VideoModeCount, 0);
        EXPECT_EQ(GlobalSettings.CurrentMode, 0);
        EXPECT_FALSE(GlobalSettings.GraphicsUsable);
    }
}

TEST(VideoModeListTest, MenuTextsLabelEveryColourDepth) {
    struct Case {
        VideoMode mode;
        const char* text;
    };
    // The mode number is the same in every case, since only width, height and depth shape the
    // text. Depth labels run 4 -> " 16", 8 -> "256", 15 -> "32k", 16 -> "64k", 24 -> "16M".
    const Case cases[] = {
        {{0x11, 1024, 768, 16}, " 1024 x  768 x 64k "},
        {{0x11, 320, 200, 4}, "  320 x  200 x  16 "},
        {{0x11, 512, 480, 15}, "  512 x  480 x 32k "},
        {{0x11, 768, 1024, 8}, "  768 x 1024 x 256 "},
        {{0x11, 1280, 960, 24}, " 1280 x  960 x 16M "},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(VideoModeText(c.mode), c.text);
        // Each text is 19 characters: the width right-aligned in 5, " x ", the height in 4, " x ",
        // the 3-character depth, then a trailing space.
        EXPECT_EQ(VideoModeText(c.mode).size(), 19u);
    }
}

}  // namespace
