// The Genoa adapter: found by its registers that take masks, every mode of its table shown
// through SEQ 06h, which has a read and a write window.

#include <gtest/gtest.h>

#include "platform/memory.h"
#include "svga/svga_driver.h"
#include "svga/video_bios.h"
#include "tests/support/test_machine.h"
#include "tests/svga/mode_sweep.h"

namespace {

using test_support::TestMachine;
using namespace svga_test;

TEST(GenoaAdapterTest, IsDetectedAndShowsEveryModeOfItsTable) {
    ExpectAdapter({"genoa", {}, 6, 512, 8, 4 + 6});
}

// SEQ 06h: bits 0-2 the read window, bits 3-5 the write window.
TEST(GenoaAdapterTest, ReadsAndWritesGoThroughTheirOwnWindows) {
    TestMachine pc = MachineWith("genoa");
    DriverInit();
    SetVideoMode(0x5C);
    SetBank(5);
    platform::WriteByte({0xA000, 0}, 55);
    WriteReg(kSequencer, 0x06, 0x40 | (2 << 3) | 5);  // read 5, write 2
    EXPECT_EQ(platform::ReadByte({0xA000, 0}), 55);
    platform::WriteByte({0xA000, 0}, 22);
    EXPECT_EQ(platform::ReadByte({0xA000, 0}), 55) << "the write went to window 2";
    WriteReg(kSequencer, 0x06, 0x40 | (2 << 3) | 2);
    EXPECT_EQ(platform::ReadByte({0xA000, 0}), 22);
}

}  // namespace
