// The Ahead A and B adapters: found by what GC 0Fh reads back after its unlock value, their
// modes shown through their windows (the B's read and write windows in the two nibbles of
// GC 0Dh, the A's one window in the miscellaneous output's bit 5 and GC 0Dh bits 0-2).

#include <gtest/gtest.h>

#include "platform/memory.h"
#include "platform/ports.h"
#include "svga/svga_driver.h"
#include "svga/video_bios.h"
#include "tests/svga/mode_sweep.h"

namespace {

using namespace svga_test;

TEST(AheadAdapterTest, EachIsDetectedAndShowsEveryModeOfItsTable) {
    const AdapterCase cases[] = {
        {"ahead-a", {}, 14, 512, 8, 4 + 6},
        {"ahead-b", {}, 15, 512, 8, 4 + 6},
    };
    for (const AdapterCase& adapter : cases) ExpectAdapter(adapter);
}

TEST(AheadAdapterTest, TheBReadsAndWritesThroughItsOwnWindowsWhileOpen) {
    test_support::TestMachine pc = MachineWith("ahead-b");
    DriverInit();
    SetVideoMode(0x61);
    SetBank(3);
    platform::WriteByte({0xA000, 0}, 77);
    WriteReg(kGraphics, 0x0D, 0x03);  // read window 0, write window 3
    EXPECT_EQ(platform::ReadByte({0xA000, 0}), 0);
    platform::WriteByte({0xA000, 1}, 55);
    WriteReg(kGraphics, 0x0D, 0x30);  // read window 3, write window 0
    EXPECT_EQ(platform::ReadByte({0xA000, 0}), 77);
    EXPECT_EQ(platform::ReadByte({0xA000, 1}), 55);

    WriteReg(kGraphics, 0x0F, 0x00);  // closed: GC 0Dh reads 0 and keeps its windows
    EXPECT_EQ(ReadReg(kGraphics, 0x0F), 0);
    EXPECT_EQ(ReadReg(kGraphics, 0x0D), 0);
    WriteReg(kGraphics, 0x0D, 0x00);
    EXPECT_EQ(platform::ReadByte({0xA000, 0}), 77);
    WriteReg(kGraphics, 0x0F, 0x20);
    EXPECT_EQ(ReadReg(kGraphics, 0x0F), 0x21);
    EXPECT_EQ(ReadReg(kGraphics, 0x0D), 0x30);
}

// The miscellaneous output's bit 5 is the A's window bit 0; the B's window ignores it.
TEST(AheadAdapterTest, OnlyTheAKeepsAWindowBitInTheMiscellaneousOutput) {
    for (const auto& [adapter, moves] : {std::pair{"ahead-a", true}, std::pair{"ahead-b", false}}) {
        SCOPED_TRACE(adapter);
        test_support::TestMachine pc = MachineWith(adapter);
        DriverInit();
        SetVideoMode(0x61);
        platform::WriteByte({0xA000, 0}, 11);
        SetBank(1);
        platform::WriteByte({0xA000, 0}, 77);
        SetBank(0);
        EXPECT_EQ(platform::ReadByte({0xA000, 0}), 11);
        platform::OutPort(0x3C2, platform::InPort(0x3CC) | 0x20);
        EXPECT_EQ(platform::ReadByte({0xA000, 0}), moves ? 77 : 11);
    }
}

}  // namespace
