// The Compaq adapter: found by the lock in GC 0Fh over GC 45h, the memory from GC 54h or the
// BIOS, its modes shown after the driver's own register writes through a window in 4 KB
// units, which GC 40h bit 0 splits into two halves of 32 KB.

#include <gtest/gtest.h>

#include <cstdint>

#include "machine/machine.h"
#include "platform/interrupts.h"
#include "platform/memory.h"
#include "svga/svga_driver.h"
#include "svga/video_bios.h"
#include "tests/svga/mode_sweep.h"

namespace {

using namespace svga_test;

// Of the 14 modes of its table four are passed over. The second 3Eh (16-bit) is never set:
// the BIOS's 3Eh is the first entry's 15-bit mode. 3Ah, 40h and 4Fh need more than the 1 MB
// the window register reaches, and the BIOS of the 1 MB adapter refuses them. The 24-bit
// modes keep a pixel in four bytes, and their lines four bytes a pixel.
TEST(CompaqAdapterTest, IsDetectedAndShowsEveryModeItCanReach) {
    ExpectAdapter({"compaq", {}, 34, 1024, 8, 4 + 14, 32, 4 + 14 - 4});
}

// The modes the sweep passes over, on an adapter with 2 MB: shown at their whole size, with
// the lines the window reaches (the first 1 MB) right.
TEST(CompaqAdapterTest, ItsWidestAndDeepestModesShowTheLinesTheWindowReaches) {
    const struct {
        uint16_t mode;
        int width, height, bits;
        int lines_drawn;
    } cases[] = {
        {0x40, 1024, 768, 16, 512},
        {0x4F, 640, 480, 24, 409},
        {0x3A, 1280, 1024, 8, 512},
    };
    test_support::TestMachine pc([](machine::Settings& settings) {
        settings.adapter = "compaq";
        settings.vram_kb = 2048;
    });
    DriverInit();
    LineBuffer buffer(3 * 1280);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.mode);
        SetVideoMode(c.mode);
        if (c.bits == 8) LoadTestPalette(buffer);
        const machine::vga::Frame expected = DrawEveryLine(buffer, c.width, c.lines_drawn, c.bits);
        machine::vga::Frame shown = pc->vga->RenderFrame();
        ASSERT_EQ(shown.width, c.width);
        ASSERT_EQ(shown.height, c.height);
        shown.height = c.lines_drawn;
        shown.rgb.resize(expected.rgb.size());
        ExpectSameFrame(shown, expected);
    }
    // A text mode after the widest takes the overflow back.
    platform::VideoBios(0x0003);
    EXPECT_EQ(pc->vga->SnapshotText().columns, 80);
}

// The later controller (1 MB and more) tells its memory in GC 54h, the earlier one through
// the BIOS.
TEST(CompaqAdapterTest, TheMemoryFollowsTheVideoMemory) {
    for (const uint32_t vram_kb : {256u, 512u, 1024u, 2048u}) {
        SCOPED_TRACE(vram_kb);
        test_support::TestMachine pc([&](machine::Settings& settings) {
            settings.adapter = "compaq";
            settings.vram_kb = vram_kb;
        });
        DriverInit();
        EXPECT_EQ(GetChipset(), 34);
        EXPECT_EQ(GetVideoMemoryKb(), vram_kb);
    }
}

TEST(CompaqAdapterTest, TheLockHoldsTheExtendedRegisters) {
    test_support::TestMachine pc = MachineWith("compaq");
    DriverInit();
    SetVideoMode(0x2E);  // the driver leaves GC 0Fh open
    SetBank(2);
    platform::WriteByte({0xA000, 0}, 77);
    WriteReg(kGraphics, 0x0F, 0x00);
    EXPECT_EQ(ReadReg(kGraphics, 0x45), 0);
    EXPECT_EQ(ReadReg(kGraphics, 0x54), 0);
    WriteReg(kGraphics, 0x45, 0x00);  // lost
    EXPECT_EQ(platform::ReadByte({0xA000, 0}), 77);
    WriteReg(kGraphics, 0x0F, 0x05);
    EXPECT_EQ(ReadReg(kGraphics, 0x45), 0x20);
    EXPECT_EQ(ReadReg(kGraphics, 0x54), 0) << "the configuration registers open only with 0Fh";
    WriteReg(kGraphics, 0x0F, 0x0F);
    EXPECT_EQ(ReadReg(kGraphics, 0x54), 4);
}

// With GC 40h bit 0 set, A800h shows the memory GC 46h places; without it the window is one
// 64 KB piece from GC 45h.
TEST(CompaqAdapterTest, GC40Bit0SplitsTheWindowIntoHalvesOfTheirOwn) {
    test_support::TestMachine pc = MachineWith("compaq");
    DriverInit();
    SetVideoMode(0x2E);  // sets GC 40h bit 0
    WriteReg(kGraphics, 0x45, 0x00);
    WriteReg(kGraphics, 0x46, 0x40);  // 256 KB
    platform::WriteByte({0xA000, 0x8000}, 77);
    WriteReg(kGraphics, 0x45, 0x40);
    EXPECT_EQ(platform::ReadByte({0xA000, 0}), 77);
    ModifyReg(kGraphics, 0x40, 0xFE, 0x00);  // one window: A800h is 32 KB past GC 45h's
    EXPECT_EQ(platform::ReadByte({0xA000, 0}), 77);
    EXPECT_EQ(platform::ReadByte({0xA000, 0x8000}), 0);
    WriteReg(kGraphics, 0x45, 0x38);
    EXPECT_EQ(platform::ReadByte({0xA000, 0x8000}), 77);
}

}  // namespace
