// The Video 7 adapter: found by its BIOS, its modes shown through the window the driver
// spreads over three registers, read and write windows of their own behind SEQ 06h.

#include <gtest/gtest.h>

#include "platform/memory.h"
#include "svga/svga_driver.h"
#include "svga/video_bios.h"
#include "tests/svga/mode_sweep.h"

namespace {

using namespace svga_test;

TEST(Video7AdapterTest, IsDetectedAndShowsEveryModeOfItsTable) {
    ExpectAdapter({"video7", {}, 13, 512, 8, 4 + 5});
}

// The memory call answers in 256 KB units with the video-RAM bit 7 set; the probe drops that
// bit. The BIOS refuses a mode the memory cannot hold.
TEST(Video7AdapterTest, TheMemoryCallFollowsTheVideoMemory) {
    const struct {
        uint32_t vram_kb;
        uint16_t detected_kb;
        bool shows_800x600x8;
    } cases[] = {{256, 256, false}, {512, 512, true}, {1024, 512, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.vram_kb);
        test_support::TestMachine pc([&](machine::Settings& settings) {
            settings.adapter = "video7";
            settings.vram_kb = c.vram_kb;
        });
        DriverInit();
        EXPECT_EQ(GetChipset(), 13);
        EXPECT_EQ(GetVideoMemoryKb(), c.detected_kb);
        SetVideoMode(0x69);
        EXPECT_EQ(GetBiosVideoMode() == 0x69, c.shows_800x600x8);
    }
}

TEST(Video7AdapterTest, ReadsAndWritesThroughTheirOwnWindowsWhileTheExtensionsAreOpen) {
    test_support::TestMachine pc = MachineWith("video7");
    DriverInit();
    SetVideoMode(0x67);
    SetBank(5);  // F9h bit 0, MISC bit 5 clear, F6h 05h
    platform::WriteByte({0xA000, 0}, 77);
    SetBank(0);
    EXPECT_EQ(platform::ReadByte({0xA000, 0}), 0);
    WriteReg(kSequencer, 0xF9, 0x01);
    WriteReg(kSequencer, 0xF6, 0x04);  // read window 1, write window 5
    EXPECT_EQ(platform::ReadByte({0xA000, 0}), 0);
    platform::WriteByte({0xA000, 1}, 55);
    WriteReg(kSequencer, 0xF6, 0x01);  // read window 5, write window 1
    EXPECT_EQ(platform::ReadByte({0xA000, 0}), 77);
    EXPECT_EQ(platform::ReadByte({0xA000, 1}), 55);

    WriteReg(kSequencer, 0x06, 0xAE);  // closed: the extended registers read 0, writes are lost
    EXPECT_EQ(ReadReg(kSequencer, 0x06), 0);
    EXPECT_EQ(ReadReg(kSequencer, 0xF6), 0);
    WriteReg(kSequencer, 0xF6, 0x00);
    EXPECT_EQ(platform::ReadByte({0xA000, 0}), 77);
    WriteReg(kSequencer, 0x06, 0xEA);
    EXPECT_EQ(ReadReg(kSequencer, 0x06), 1);
    EXPECT_EQ(ReadReg(kSequencer, 0xF6), 0x01);
}

}  // namespace
