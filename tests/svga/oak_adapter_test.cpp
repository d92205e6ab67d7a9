// The OAK adapters: found by OAK 0Dh, told apart by OAK 23h, OAK 00h and the identifier the
// index port 3DEh shows; their modes set by their BIOS and drawn through the OAK bank routines
// (OAK 11h, or OAK 23h and 24h on the 087), or through none on the 037.

#include <gtest/gtest.h>

#include "machine/machine.h"
#include "platform/memory.h"
#include "platform/ports.h"
#include "svga/private/driver_state.h"
#include "svga/svga_driver.h"
#include "tests/support/test_machine.h"
#include "tests/svga/detected_memory.h"
#include "tests/svga/mode_sweep.h"

namespace {

using test_support::TestMachine;
using namespace svga_test;

void SetOak(uint8_t index, uint8_t value) {
    platform::OutPort(0x3DE, index);
    platform::OutPort(0x3DF, value);
}

TEST(OakAdapterTest, EachOakIsDetectedAsItsChipAndShowsEveryModeOfItsTable) {
    const AdapterCase cases[] = {
        {"oak37", {}, 11, 256, 8, 4 + 1},
        {"oak67", {}, 12, 512, 8, 4 + 4},
        {"oak77", {}, 21, 1024, 15, 4 + 10},
        {"oak57", {}, 25, 1024, 8, 4 + 10},
        {"oak83", {}, 26, 1024, 24, 4 + 10},
        {"oak87", {}, 27, 2048, 24, 4 + 15},
    };
    for (const AdapterCase& adapter : cases) ExpectAdapter(adapter);
}

TEST(OakAdapterTest, TheMemoryFieldsFollowTheVideoMemory) {
    ExpectDetectedMemory("oak67", {{256, 256}});
    ExpectDetectedMemory("oak77", {{512, 512}});
    ExpectDetectedMemory("oak57", {{1024, 1024}});
    ExpectDetectedMemory("oak83", {{512, 512}});
    ExpectDetectedMemory("oak87", {{1024, 1024}, {256, 256}});
}

// The routine writes one window to both halves of OAK 11h (or to OAK 23h and 24h); the chip
// writes through one and reads through the other.
TEST(OakAdapterTest, ReadsAndWritesGoThroughTheirOwnWindows) {
    struct Case {
        const char* adapter;
        uint8_t write_index, read_index;  // where the windows are set apart
        uint8_t write_1_read_0, read_1;
    };
    const Case cases[] = {
        {"oak77", 0x11, 0x11, 0x01, 0x11},
        {"oak83", 0x23, 0x24, 0x01, 0x01},
        {"oak87", 0x23, 0x24, 0x01, 0x01},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.adapter);
        TestMachine pc = MachineWith(c.adapter);
        DriverInit();
        SetVideoMode(0x53);
        ASSERT_TRUE(ModeSetOk());
        SetBank(1);
        platform::WriteByte({0xA000, 0}, 77);
        SetOak(c.write_index, c.write_1_read_0);
        if (c.read_index != c.write_index) SetOak(c.read_index, 0);
        EXPECT_EQ(platform::ReadByte({0xA000, 0}), 0);
        SetOak(c.read_index, c.read_1);
        EXPECT_EQ(platform::ReadByte({0xA000, 0}), 77);
    }
}

// The 037 has no window register: whatever window is asked for, A000h reaches the first 64 KB
// of each plane, and the frame shows the write at its start and nothing else.
TEST(OakAdapterTest, TheOak37ReachesOnlyTheFirstWindow) {
    TestMachine pc = MachineWith("oak37");
    DriverInit();
    SetVideoMode(0x52);
    ASSERT_TRUE(ModeSetOk());
    LineBuffer palette(768);
    LoadTestPalette(palette);
    SetBank(1);
    SetOak(0x11, 0x11);  // the later chips' window register: not on this one
    platform::OutPort(0x3C4, 2);
    platform::OutPort(0x3C5, 0x0F);
    platform::WriteByte({0xA000, 0}, 0xFF);
    machine::vga::Frame expected = PlainFrame(800, 600, ShownDacColour(0));
    for (int x = 0; x < 8; ++x) SetPixel(expected, x, 0, ShownDacColour(15));
    ExpectSameFrame(pc->vga->RenderFrame(), expected);
}

}  // namespace
