// The Realtek adapter: detected by its registers and bank ports, with its HiColor DAC, every
// mode of its table shown through its bank routine, and the bank ports' read and write
// windows (which the Advance Logic chips have at the same ports).

#include <gtest/gtest.h>

#include "platform/memory.h"
#include "platform/ports.h"
#include "svga/svga_driver.h"
#include "tests/support/test_machine.h"
#include "tests/svga/detected_memory.h"
#include "tests/svga/mode_sweep.h"

namespace {

using test_support::TestMachine;
using namespace svga_test;

TEST(RealtekAdapterTest, IsDetectedAndShowsEveryModeOfItsTable) {
    ExpectAdapter({"realtek", {}, 23, 1024, 16, 4 + 14});
}

// Its revision codes sizes up to 2 MB; memory between two sizes counts as the smaller.
TEST(RealtekAdapterTest, ItsMemorySizeRegisterFollowsTheVideoMemory) {
    ExpectDetectedMemory("realtek", {{256, 256}, {512, 512}, {768, 512}, {1024, 1024}, {2048, 2048}});
}

// Port 3D6h places the window reads come from, 3D7h the one writes go to.
TEST(BankPortsTest, ReadAndWriteWindowsAreSeparate) {
    const struct {
        const char* adapter;
        uint16_t mode;
    } cases[] = {{"realtek", 0x26}, {"advance-logic", 0x2A}};
    for (const auto& adapter : cases) {
        SCOPED_TRACE(adapter.adapter);
        TestMachine pc = MachineWith(adapter.adapter);
        DriverInit();
        SetVideoMode(adapter.mode);
        SetBank(2);
        platform::WriteByte({0xA000, 0}, 55);
        platform::OutPort(0x3D6, 0);
        EXPECT_EQ(platform::ReadByte({0xA000, 0}), 0);
        platform::WriteByte({0xA000, 0}, 66);  // still to window 2
        platform::OutPort(0x3D6, 2);
        EXPECT_EQ(platform::ReadByte({0xA000, 0}), 66);
        platform::OutPort(0x3D7, 0);
        platform::WriteByte({0xA000, 0}, 11);
        EXPECT_EQ(platform::ReadByte({0xA000, 0}), 66);
        platform::OutPort(0x3D6, 0);
        EXPECT_EQ(platform::ReadByte({0xA000, 0}), 11);
        EXPECT_EQ(platform::InPort(0x3D6), 0);
        EXPECT_EQ(platform::InPort(0x3D7), 0);
    }
}

}  // namespace
