// The adapter's registers and VESA BIOS as software reaches them through ports, video
// memory and interrupt 10h.

#include <gtest/gtest.h>

#include <string>

#include "machine/vga/adapter.h"
#include "platform/interrupts.h"
#include "platform/memory.h"
#include "platform/ports.h"
#include "tests/support/test_machine.h"

namespace {

using test_support::TestMachine;

platform::Registers Video(uint16_t ax, uint16_t bx = 0, uint16_t cx = 0, uint16_t dx = 0, uint16_t es = 0,
                          uint16_t di = 0) {
    platform::Registers registers;
    registers.ax = ax;
    registers.bx = bx;
    registers.cx = cx;
    registers.dx = dx;
    registers.es = es;
    registers.di = di;
    platform::Interrupt(0x10, registers);
    return registers;
}

void WriteIndexed(uint16_t port, uint8_t index, uint8_t value) {
    platform::OutPort(port, index);
    platform::OutPort(port + 1, value);
}

TEST(PlanarMemoryTest, WriteModesLatchesAndColourCompareWorkOnTheFourPlanes) {
    TestMachine pc;
    Video(0x0012);
    // Write mode 2: each plane gets the colour's bit, under the bit mask 0F0h.
    WriteIndexed(0x3CE, 5, 0x02);
    WriteIndexed(0x3CE, 8, 0xF0);
    platform::ReadByte({0xA000, 0});  // load the latches (all 0)
    platform::WriteByte({0xA000, 0}, 0x0C);
    // Read mode 0 of each plane.
    WriteIndexed(0x3CE, 5, 0x00);
    const uint8_t expected[4] = {0x00, 0x00, 0xF0, 0xF0};
    for (uint8_t plane = 0; plane < 4; ++plane) {
        WriteIndexed(0x3CE, 4, plane);
        EXPECT_EQ(platform::ReadByte({0xA000, 0}), expected[plane]) << int(plane);
    }
    // Read mode 1: where the pixels equal colour 0Ch.
    WriteIndexed(0x3CE, 2, 0x0C);
    WriteIndexed(0x3CE, 7, 0x0F);
    WriteIndexed(0x3CE, 5, 0x08);
    EXPECT_EQ(platform::ReadByte({0xA000, 0}), 0xF0);
    // The frame shows colour 0Ch (light red) in the first four pixels, black after them.
    const machine::vga::Frame frame = pc->vga->RenderFrame();
    EXPECT_EQ(frame.rgb[0], 0xFF);
    EXPECT_EQ(frame.rgb[1], 0x55);
    EXPECT_EQ(frame.rgb[4 * 3], 0x00);
}

TEST(DacPortTest, EntriesAutoIncrementAndTheAttributeFlipFlopResetsOnStatusReads) {
    TestMachine pc;
    platform::OutPort(0x3C8, 250);
    for (uint8_t v : {1, 2, 3, 4, 5, 6}) platform::OutPort(0x3C9, v);
    platform::OutPort(0x3C7, 251);
    EXPECT_EQ(platform::InPort(0x3C7), 0x03);
    EXPECT_EQ(platform::InPort(0x3C9), 4);
    EXPECT_EQ(platform::InPort(0x3C9), 5);
    EXPECT_EQ(platform::InPort(0x3C9), 6);
    platform::OutPort(0x3C8, 7);
    platform::OutPort(0x3C9, 0xFF);  // six bits kept
    EXPECT_EQ(Video(0x1015, 7).dh(), 0x3F);

    platform::InPort(0x3DA);
    platform::OutPort(0x3C0, 0x01);  // index
    platform::OutPort(0x3C0, 0x3F);  // data
    platform::InPort(0x3DA);         // back to index whatever came before
    platform::OutPort(0x3C0, 0x01);
    EXPECT_EQ(platform::InPort(0x3C1), 0x3F);
    EXPECT_EQ(Video(0x1007, 0x0001).bh(), 0x3F);
}

TEST(VesaBiosTest, ControllerAndModeInformationDescribeTheAdapter) {
    TestMachine pc([](machine::Settings& settings) { settings.vram_kb = 1024; });
    platform::FarAddress block;
    ASSERT_TRUE(platform::HeapAllocate(256, block));
    EXPECT_EQ(Video(0x4F00, 0, 0, 0, block.segment, block.offset).ax, 0x004F);
    const uint8_t* info = platform::ConventionalPointer(block, 256);
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(info), 4), "VESA");
    EXPECT_EQ(info[4] | (info[5] << 8), 0x0200);
    EXPECT_EQ(info[18] | (info[19] << 8), 16);  // 1 MB in 64 KB units
    const platform::FarAddress list{static_cast<uint16_t>(info[16] | (info[17] << 8)),
                                    static_cast<uint16_t>(info[14] | (info[15] << 8))};
    EXPECT_EQ(platform::ReadWord(list), 0x100);

    struct Case {
        uint16_t mode;
        bool supported;  // fits 1 MB
        uint16_t pitch;
        uint8_t bits;
    };
    for (const Case& c : {Case{0x101, true, 640, 8}, Case{0x111, true, 1280, 16}, Case{0x112, true, 1920, 24},
                          Case{0x118, false, 3072, 24}, Case{0x104, true, 128, 4}}) {
        SCOPED_TRACE(c.mode);
        EXPECT_EQ(Video(0x4F01, 0, c.mode, 0, block.segment, block.offset).ax, 0x004F);
        EXPECT_EQ(info[0] & 1, c.supported ? 1 : 0);
        EXPECT_EQ(info[4] | (info[5] << 8), 64);              // granularity
        EXPECT_EQ(info[8] | (info[9] << 8), 0xA000);          // window A segment
        EXPECT_EQ(info[16] | (info[17] << 8), c.pitch);       // bytes per scan line
        EXPECT_EQ(info[25], c.bits);                          // bits per pixel
        EXPECT_EQ(Video(0x4F02, c.mode).ax, c.supported ? 0x004F : 0x014F);
    }
    // A window position past the memory is refused; one inside it is kept.
    EXPECT_EQ(Video(0x4F05, 0x0000, 0, 16).ax, 0x014F);
    EXPECT_EQ(Video(0x4F05, 0x0000, 0, 15).ax, 0x004F);
    EXPECT_EQ(Video(0x4F05, 0x0100).dx, 15);
    EXPECT_EQ(Video(0x4F05, 0x0001, 0, 1).ax, 0x014F);  // there is no window B
}

TEST(VesaBiosTest, AdaptersWithoutTheExtensionLeaveTheCallUnanswered) {
    for (const char* adapter : {"vga", "ega", "mono"}) {
        TestMachine pc([&](machine::Settings& settings) { settings.adapter = adapter; });
        EXPECT_EQ(Video(0x4F00).ax, 0x4F00) << adapter;
    }
}

}  // namespace
