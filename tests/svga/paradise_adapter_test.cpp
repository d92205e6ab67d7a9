// The Paradise adapter: found by its bank register behind the GC 0Fh lock, every mode of
// its table shown through GC 09h, and its memory field.

#include <gtest/gtest.h>

#include "platform/memory.h"
#include "svga/svga_driver.h"
#include "svga/video_bios.h"
#include "tests/support/test_machine.h"
#include "tests/svga/detected_memory.h"
#include "tests/svga/mode_sweep.h"

namespace {

using test_support::TestMachine;
using namespace svga_test;

// The board has 1 MB; the driver knows no more than 512 KB and sets every mode of the
// table, the largest of which need the whole megabyte.
TEST(ParadiseAdapterTest, IsDetectedAndShowsEveryModeOfItsTable) {
    ExpectAdapter({"paradise", {}, 7, 512, 15, 4 + 11});
}

TEST(ParadiseAdapterTest, TheMemoryFieldFollowsTheVideoMemory) {
    ExpectDetectedMemory("paradise", {{256, 256}, {512, 512}});
}

// GC 09h counts 4 KB and takes a value only while GC 0Fh holds 05h.
TEST(ParadiseAdapterTest, TheBankRegisterCounts4KbAndHoldsWhileLocked) {
    TestMachine pc = MachineWith("paradise");
    DriverInit();
    SetVideoMode(0x5F);
    platform::WriteByte({0xA000, 0x1000}, 44);
    WriteReg(kGraphics, 0x0F, 0x05);
    WriteReg(kGraphics, 0x09, 0x01);
    EXPECT_EQ(platform::ReadByte({0xA000, 0}), 44);
    WriteReg(kGraphics, 0x0F, 0x00);
    WriteReg(kGraphics, 0x09, 0x00);  // locked: lost
    EXPECT_EQ(platform::ReadByte({0xA000, 0}), 44);
    EXPECT_EQ(ReadReg(kGraphics, 0x09), 0x01);
}

}  // namespace
