// The Advance Logic adapter: detected by the lock on its overflow register, every mode of
// its table (16- and 24-bit ones included, which its probe does not claim) shown through
// its bank routine, and no other adapter taken for it.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "machine/vga/adapter.h"
#include "svga/svga_driver.h"
#include "svga/video_bios.h"
#include "tests/support/test_machine.h"
#include "tests/svga/detected_memory.h"
#include "tests/svga/mode_sweep.h"

namespace {

using test_support::TestMachine;
using namespace svga_test;

TEST(AdvanceLogicAdapterTest, IsDetectedAndShowsEveryModeOfItsTable) {
    ExpectAdapter({"advance-logic", {}, 44, 2048, 8, 4 + 18});
}

TEST(AdvanceLogicAdapterTest, ItsMemorySizeRegisterFollowsTheVideoMemory) {
    ExpectDetectedMemory("advance-logic", {{256, 256}, {512, 512}, {1024, 1024}, {1536, 1024}, {2048, 2048}});
}

// CRTC 19h takes writes only while bit 4 of CRTC 1Ah is set, and then only bits CFh.
TEST(AdvanceLogicAdapterTest, TheOverflowRegisterIsLocked) {
    TestMachine pc = MachineWith("advance-logic");
    WriteReg(kCrtc, 0x1A, 0xFF);
    EXPECT_EQ(ReadReg(kCrtc, 0x1A), 0x3F);
    WriteReg(kCrtc, 0x19, 0xFF);
    EXPECT_EQ(ReadReg(kCrtc, 0x19), 0xCF);
    WriteReg(kCrtc, 0x1A, 0x2F);
    WriteReg(kCrtc, 0x19, 0x00);
    EXPECT_EQ(ReadReg(kCrtc, 0x19), 0xCF);
}

// Its probe runs right after the VESA one: any other adapter that passed it would be taken
// for an Advance Logic chip.
TEST(AdvanceLogicAdapterTest, NoOtherAdapterPassesItsProbe) {
    const std::string names = machine::vga::KnownPersonalities();
    for (std::size_t start = 0; start < names.size();) {
        const std::size_t end = std::min(names.find(", ", start), names.size());
        const std::string name = names.substr(start, end - start);
        start = end + 2;
        TestMachine pc = MachineWith(name);
        pc->arguments = {"/SKIPVESA"};
        DriverInit();
        EXPECT_EQ(GetChipset() == 44, name == "advance-logic") << name;
    }
}

}  // namespace
