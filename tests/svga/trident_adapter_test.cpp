// The Trident adapter: found by its version register, every mode of its table shown through
// SEQ 0Eh of the new register set, and its memory field.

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

TEST(TridentAdapterTest, IsDetectedAndShowsEveryModeOfItsTable) {
    ExpectAdapter({"trident", {}, 5, 1024, 16, 4 + 12});
}

TEST(TridentAdapterTest, TheMemoryFieldFollowsTheVideoMemory) {
    ExpectDetectedMemory("trident", {{256, 256}, {512, 512}, {768, 768}});
}

// SEQ 0Eh is the window only in the new register set, which a read of SEQ 0Bh selects; a
// write of SEQ 0Bh selects the old set, where SEQ 0Eh is another register.
TEST(TridentAdapterTest, TheWindowRegisterIsInTheNewSetWithItsBitOneInverted) {
    TestMachine pc = MachineWith("trident");
    DriverInit();
    SetVideoMode(0x5D);
    SetBank(3);
    platform::WriteByte({0xA000, 0}, 33);
    SetBank(0);
    EXPECT_EQ(platform::ReadByte({0xA000, 0}), 0);

    ReadReg(kSequencer, 0x0B);
    WriteReg(kSequencer, 0x0E, 0x01);  // bit 1 clear as written: window 3
    EXPECT_EQ(platform::ReadByte({0xA000, 0}), 33);
    WriteReg(kSequencer, 0x0B, 0x00);  // the old set
    WriteReg(kSequencer, 0x0E, 0x02);
    EXPECT_EQ(ReadReg(kSequencer, 0x0E), 0x02);
    EXPECT_EQ(platform::ReadByte({0xA000, 0}), 33) << "the old set's register leaves the window";
    EXPECT_EQ(ReadReg(kSequencer, 0x0B), 4) << "the version stays";
    EXPECT_EQ(ReadReg(kSequencer, 0x0E), 0x01) << "the new set kept its value";
}

}  // namespace
