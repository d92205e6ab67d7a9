// The MXIC adapter: detected by its lock over the bank register, every mode of its table
// shown through its bank routine, and the lock and the separate read and write windows.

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

TEST(MxicAdapterTest, IsDetectedAndShowsEveryModeOfItsTable) {
    ExpectAdapter({"mxic", {}, 22, 1024, 8, 4 + 7});
}

TEST(MxicAdapterTest, ItsMemorySizeRegisterFollowsTheVideoMemory) {
    ExpectDetectedMemory("mxic", {{256, 256}, {512, 512}, {768, 512}, {1024, 1024}, {2048, 2048}});
}

// SEQ C5h answers only while SEQ A7h holds 87h; bits 0-3 place the write window, 4-7 the
// read window.
TEST(MxicAdapterTest, TheBankRegisterIsLockedAndHasReadAndWriteWindows) {
    TestMachine pc = MachineWith("mxic");
    DriverInit();
    SetVideoMode(0x59);
    SetBank(1);
    platform::WriteByte({0xA000, 0}, 77);

    WriteReg(kSequencer, 0xA7, 0x00);
    EXPECT_EQ(ReadReg(kSequencer, 0xC5), 0) << "locked, it reads 0";
    WriteReg(kSequencer, 0xC5, 0x00);  // ignored
    WriteReg(kSequencer, 0xA7, 0x87);
    EXPECT_EQ(ReadReg(kSequencer, 0xC5), 0x11);
    EXPECT_EQ(platform::ReadByte({0xA000, 0}), 77);

    WriteReg(kSequencer, 0xC5, 0x01);  // read window 0, write window 1
    EXPECT_EQ(platform::ReadByte({0xA000, 0}), 0);
    platform::WriteByte({0xA000, 1}, 88);
    WriteReg(kSequencer, 0xC5, 0x10);  // read window 1, write window 0
    EXPECT_EQ(platform::ReadByte({0xA000, 0}), 77);
    EXPECT_EQ(platform::ReadByte({0xA000, 1}), 88);
}

}  // namespace
