// The ATI adapter: found by the text of its ROM and its chip identifier, every mode of its
// table set through the BIOS's mode query and shown through ATI B2, the memory from port
// 36EEh, and the read window of dual paging.

#include <gtest/gtest.h>

#include "machine/settings.h"
#include "platform/interrupts.h"
#include "platform/memory.h"
#include "svga/svga_driver.h"
#include "svga/video_bios.h"
#include "tests/support/test_machine.h"
#include "tests/svga/detected_memory.h"
#include "tests/svga/mode_sweep.h"

namespace {

using test_support::TestMachine;
using namespace svga_test;

// BP as the BIOS's mode query leaves it.
uint16_t ModeQuery(uint8_t mode) {
    platform::Registers registers;
    registers.ax = static_cast<uint16_t>(0x1200 | mode);
    registers.bx = 0x5506;
    registers.bp = 0xFFFF;
    platform::Interrupt(0x10, registers);
    return registers.bp;
}

TEST(AtiAdapterTest, IsDetectedAndShowsEveryModeOfItsTable) {
    ExpectAdapter({"ati", {}, 4, 1024, 24, 4 + 9});
}

TEST(AtiAdapterTest, TheMemoryFieldFollowsTheVideoMemory) {
    ExpectDetectedMemory("ati", {{512, 512}, {2048, 2048}, {4096, 4096}});
}

// The BIOS has no mode that does not fit: its query leaves BP alone, so the driver's switch
// fails, and AH=00h keeps the mode there was.
TEST(AtiAdapterTest, TheBiosRefusesModesThatDoNotFit) {
    TestMachine pc([](machine::Settings& settings) {
        settings.adapter = "ati";
        settings.vram_kb = 512;
    });
    DriverInit();
    EXPECT_NE(ModeQuery(0x12), 0xFFFF);
    EXPECT_NE(ModeQuery(0x63), 0xFFFF);  // 800 x 600 x 8: 480000 bytes
    EXPECT_EQ(ModeQuery(0x64), 0xFFFF);  // 1024 x 768 x 8
    EXPECT_EQ(ModeQuery(0x5B), 0xFFFF);  // not a mode of this BIOS
    SetVideoMode(0x63);
    EXPECT_EQ(ModeSetOk(), 1);
    SetVideoMode(0x73);
    EXPECT_EQ(ModeSetOk(), 0);
    platform::VideoBios(0x0073);
    EXPECT_EQ(platform::VideoBios(0x0F00).al(), 0x63);
}

// With dual paging on, ATI B2 bits 1-4 keep the write window and bits 5-7 with bit 0 above
// them give the read window; the driver's routine keeps those bits.
TEST(AtiAdapterTest, DualPagingReadsThroughItsOwnWindow) {
    TestMachine pc = MachineWith("ati");
    DriverInit();
    SetVideoMode(0x62);
    SetBank(1);
    platform::WriteByte({0xA000, 0}, 11);
    SetBank(9);
    platform::WriteByte({0xA000, 0}, 99);
    SetBank(0);
    WriteReg(kAti, 0xBE, 0x08);
    const struct {
        uint8_t bank;
        uint8_t read;
    } cases[] = {
        {0x00, 0},   // read window 0
        {0x20, 11},  // read window 1, write window 0
        {0x21, 99},  // bit 0 is the read window's bit 3: window 9
    };
    for (const auto& c : cases) {
        WriteReg(kAti, 0xB2, c.bank);
        EXPECT_EQ(platform::ReadByte({0xA000, 0}), c.read) << std::hex << int(c.bank);
    }
    SetBank(2);  // the write window moves, the read window stays at 9
    platform::WriteByte({0xA000, 1}, 22);
    EXPECT_EQ(platform::ReadByte({0xA000, 0}), 99);
    WriteReg(kAti, 0xBE, 0x00);  // single paging: both at the write window
    EXPECT_EQ(platform::ReadByte({0xA000, 1}), 22);
}

}  // namespace
