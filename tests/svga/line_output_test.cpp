// Lines drawn through the driver across 64 KB windows, checked on the frame the adapter
// shows (its renderer reads video memory and the registers only).

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstring>
#include <random>
#include <string>
#include <vector>

#include "machine/machine.h"
#include "machine/vga/adapter.h"
#include "platform/interrupts.h"
#include "platform/memory.h"
#include "platform/ports.h"
#include "svga/private/driver_state.h"
#include "svga/svga_driver.h"
#include "tests/support/test_machine.h"
#include "tests/svga/mode_sweep.h"

namespace {

using test_support::TestMachine;
using namespace svga_test;

TEST(PutLine8Test, WritesOnlyMinOfAvailableAndLimitAndAdvancesAtAnExactWindowEnd) {
    TestMachine pc;
    DriverInit();
    SetVideoMode(0x101);
    LineBuffer palette(768);
    LoadTestDac(palette);
    LineBuffer line(1000);
    std::fill(line.data, line.data + 1000, uint8_t{9});
    PutLine8(line.address, 0, 10, 1000, 640);  // wider than the screen: 640 written
    PutLine8(line.address, 100, 20, 5, 640);   // narrower: 5 written
    PutLine8(line.address, 0, 30, 0, 640);     // nothing
    // Row 102 starts at offset 65280: 256 pixels end exactly at FFFFh, and the bank moves on.
    PutLine8(line.address, 0, 102, 256, 640);
    EXPECT_EQ(SvgaDriver.CurrentBank, 1);
    machine::vga::Frame expected = PlainFrame(640, 480, ShownDacColour(0));
    for (int x = 0; x < 640; ++x) SetPixel(expected, x, 10, ShownDacColour(9));
    for (int x = 100; x < 105; ++x) SetPixel(expected, x, 20, ShownDacColour(9));
    for (int x = 0; x < 256; ++x) SetPixel(expected, x, 102, ShownDacColour(9));
    ExpectSameFrame(pc->vga->RenderFrame(), expected);
}

TEST(PutLine24Test, FourByteCellsKeepTheirFourthByteAndAnExactWindowEndKeepsTheBank) {
    TestMachine pc = MachineWith("vesa32");
    DriverInit();
    SetVideoMode(0x115);
    // Mark every fourth byte of bank 0's last row part so that a write there shows.
    std::vector<uint8_t> marks(3200, 0xAB);
    platform::CopyToMemory({0xA000, 64000}, marks.data(), 1536);
    LineBuffer line(3 * 800);
    std::fill(line.data, line.data + 3 * 800, uint8_t{0x11});
    // 384 pixels from offset 64000 end exactly at the end of the window: one run, bank 0.
    PutLine24(line.address, 0, 20, 384, 800);
    EXPECT_EQ(SvgaDriver.CurrentBank, 0);
    std::vector<uint8_t> back(1536);
    platform::CopyFromMemory(back.data(), {0xA000, 64000}, back.size());
    for (size_t i = 0; i < back.size(); ++i) {
        ASSERT_EQ(back[i], i % 4 == 3 ? 0xAB : 0x11) << i;
    }
    // The whole row: 384 pixels in bank 0, 416 after the switch to bank 1.
    PutLine24(line.address, 0, 20, 800, 800);
    EXPECT_EQ(SvgaDriver.CurrentBank, 1);
}

TEST(LineOutputSweepTest, EveryModeOfTheDefaultAdapterShowsEveryLineItsRoutineDraws) {
    TestMachine pc;
    DriverInit();
    // The four standard modes and the twenty VESA candidates: 16 colours, 256, 32K, 64K, 16M.
    EXPECT_EQ(SweepModes(pc.machine(), 0, 24), 24);
}

TEST(LineOutputSweepTest, TrueColourModesKeepingPixelsInFourBytesShowEveryLine) {
    TestMachine pc = MachineWith("vesa32");
    DriverInit();
    EXPECT_EQ(SweepModes(pc.machine(), 24, 32), 4);
}

// The Tseng adapters: each is detected as its own chipset by its registers and BIOS, and every
// mode of its table shows every line drawn through its bank routine.
TEST(LineOutputSweepTest, EachTsengAdapterIsDetectedAndShowsEveryModeOfItsTable) {
    const AdapterCase cases[] = {
        {"et3000", {}, 8, 512, 8, 4 + 5},
        {"et4000", {}, 9, 1024, 8, 4 + 8},
        {"et4000-hicolor", {}, 10, 1024, 16, 4 + 10},
        {"et4000-24", {}, 20, 1024, 24, 4 + 12},
    };
    for (const AdapterCase& adapter : cases) ExpectAdapter(adapter);
}

// The ET4000 reads through one window and writes through another, and takes a window only
// after the Tseng key.
TEST(SetBankTest, TheEt4000HasReadAndWriteWindowsBehindItsKey) {
    TestMachine pc = MachineWith("et4000");
    DriverInit();
    SetVideoMode(0x2E);
    SetBank(1);  // both windows at 1
    platform::WriteByte({0xA000, 0}, 77);
    platform::OutPort(0x3BF, 0x01);  // the key taken back
    platform::OutPort(0x3CD, 0x00);  // not taken: reads still come from window 1
    EXPECT_EQ(platform::ReadByte({0xA000, 0}), 77);
    platform::OutPort(0x3BF, 0x03);
    platform::OutPort(0x3D8, 0xA0);
    platform::OutPort(0x3CD, 0x01);  // read window 0, write window 1
    EXPECT_EQ(platform::ReadByte({0xA000, 0}), 0);
    platform::OutPort(0x3CD, 0x10);  // read window 1
    EXPECT_EQ(platform::ReadByte({0xA000, 0}), 77);
}

TEST(SetBankTest, TheVesaRoutineMovesTheWindowInGranularityUnits) {
    TestMachine pc;
    DriverInit();
    SetVideoMode(0x101);
    // Write a byte through window 3 and find it 3 x 64 KB into video memory (row 307, x 128).
    SetBank(3);
    platform::WriteByte({0xA000, 0}, 200);
    EXPECT_EQ(SvgaDriver.CurrentBank, 3);
    SetBank(0);
    EXPECT_EQ(platform::ReadByte({0xA000, 0}), 0);
    SetBank(3);
    EXPECT_EQ(platform::ReadByte({0xA000, 0}), 200);
    auto window_position = [] {
        platform::Registers get;
        get.ax = 0x4F05;
        get.bx = 0x0100;
        platform::Interrupt(0x10, get);
        return get.dx;
    };
    EXPECT_EQ(window_position(), 3);
    // With a 4 KB granularity reported, window 3 is position 48; with 0, taken as 64 KB.
    for (auto [granularity, expected] : {std::pair{4, 48}, std::pair{0, 3}, std::pair{64, 3}}) {
        platform::WriteWord({SvgaDriver.VesaModeInfoBlock.segment,
                             static_cast<uint16_t>(SvgaDriver.VesaModeInfoBlock.offset + 4)},
                            static_cast<uint16_t>(granularity));
        SetBank(3);
        EXPECT_EQ(window_position(), expected) << granularity;
    }
}

}  // namespace
