// The picture is what the registers say, not what the BIOS remembers: every mode's frame is
// the same when its registers are written back through the ports after a switch to text
// mode, and register changes no BIOS call makes (a taller unchained mode, a start address,
// a double-scan bit) change the frame as they would on the card.

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <vector>

#include "machine/vga/adapter.h"
#include "platform/interrupts.h"
#include "platform/memory.h"
#include "platform/ports.h"
#include "tests/support/test_machine.h"

namespace {

using test_support::TestMachine;

// The registers a program can read back through the ports.
struct RegisterDump {
    uint8_t misc = 0;
    std::array<uint8_t, 256> sequencer{};
    std::array<uint8_t, 256> crtc{};
    std::array<uint8_t, 9> graphics{};
    std::array<uint8_t, 21> attribute{};
    std::array<uint8_t, 768> dac{};
};

uint8_t ReadIndexed(uint16_t port, uint8_t index) {
    platform::OutPort(port, index);
    return platform::InPort(port + 1);
}

RegisterDump Dump() {
    RegisterDump dump;
    dump.misc = platform::InPort(0x3CC);
    for (int i = 0; i < 256; ++i) {
        dump.sequencer[i] = ReadIndexed(0x3C4, static_cast<uint8_t>(i));
        dump.crtc[i] = ReadIndexed(0x3D4, static_cast<uint8_t>(i));
    }
    for (uint8_t i = 0; i < dump.graphics.size(); ++i) dump.graphics[i] = ReadIndexed(0x3CE, i);
    for (uint8_t i = 0; i < dump.attribute.size(); ++i) {
        platform::InPort(0x3DA);
        platform::OutPort(0x3C0, i);
        dump.attribute[i] = platform::InPort(0x3C1);
    }
    platform::OutPort(0x3C7, 0);
    for (uint8_t& component : dump.dac) component = platform::InPort(0x3C9);
    platform::InPort(0x3DA);
    platform::OutPort(0x3C0, 0x20);
    return dump;
}

void Restore(const RegisterDump& dump) {
    platform::OutPort(0x3C2, dump.misc);
    for (int i = 0; i < 256; ++i) {
        platform::OutPortWord(0x3C4, static_cast<uint16_t>(i | dump.sequencer[i] << 8));
        platform::OutPortWord(0x3D4, static_cast<uint16_t>(i | dump.crtc[i] << 8));
    }
    for (uint8_t i = 0; i < dump.graphics.size(); ++i) platform::OutPortWord(0x3CE, static_cast<uint16_t>(i | dump.graphics[i] << 8));
    platform::InPort(0x3DA);
    for (uint8_t i = 0; i < dump.attribute.size(); ++i) {
        platform::OutPort(0x3C0, i);
        platform::OutPort(0x3C0, dump.attribute[i]);
    }
    platform::OutPort(0x3C0, 0x20);
    platform::OutPort(0x3C8, 0);
    for (const uint8_t component : dump.dac) platform::OutPort(0x3C9, component);
}

// Fills `bytes` of video memory (per plane in planar modes) with a pattern through the
// 64 KB window, moved by the VESA BIOS.
void FillPattern(uint32_t bytes, bool planar) {
    std::vector<uint8_t> window(0x10000);
    for (int plane = 0; plane < (planar ? 4 : 1); ++plane) {
        if (planar) platform::OutPortWord(0x3C4, static_cast<uint16_t>(0x02 | (1 << plane) << 8));
        for (uint32_t base = 0; base < bytes; base += 0x10000) {
            for (uint32_t i = 0; i < window.size(); ++i) {
                const uint32_t at = base + i;
                window[i] = static_cast<uint8_t>(at * 7 + (at >> 9) * 13 + plane * 61);
            }
            platform::VideoBios(0x4F05, 0, 0, static_cast<uint16_t>(base >> 16));
            platform::CopyToMemory({platform::kGraphicsSegment, 0}, window.data(), window.size());
        }
    }
    if (planar) platform::OutPortWord(0x3C4, 0x0F02);
}

struct WriteBackCase {
    const char* adapter;
    uint16_t mode;
    int width, height;
    uint32_t bytes;  // video memory the picture uses (per plane when planar)
    bool planar;
};

// Sets the mode through the VESA BIOS, fills it, dumps the registers, switches to text and
// writes them back through the ports: the frame is the one the BIOS's switch showed. The
// registers are written twice, so that a chip's locks are open before what they guard.
void ExpectSameAfterWriteBack(const WriteBackCase& c) {
    SCOPED_TRACE(std::string(c.adapter) + " mode " + std::to_string(c.mode));
    TestMachine pc([&](machine::Settings& s) { s.adapter = c.adapter; });
    ASSERT_EQ(platform::VideoBios(0x4F02, c.mode).ax, 0x004F);
    FillPattern(c.bytes, c.planar);
    const machine::vga::Frame set_by_bios = pc->vga->RenderFrame();
    ASSERT_EQ(set_by_bios.width, c.width);
    ASSERT_EQ(set_by_bios.height, c.height);
    const RegisterDump dump = Dump();
    platform::VideoBios(0x0083);  // text mode 3, video memory kept
    ASSERT_TRUE(pc->vga->InTextMode());
    Restore(dump);
    Restore(dump);
    ASSERT_FALSE(pc->vga->InTextMode());
    const machine::vga::Frame set_by_ports = pc->vga->RenderFrame();
    EXPECT_EQ(set_by_ports.width, c.width);
    EXPECT_EQ(set_by_ports.height, c.height);
    EXPECT_TRUE(set_by_ports.rgb == set_by_bios.rgb);
}

TEST(ScanOutTest, EveryModeShowsTheSameWhenItsRegistersAreWrittenBackThroughThePorts) {
    const WriteBackCase cases[] = {
        {"vesa", 0x0D, 320, 200, 8000, true},       {"vesa", 0x10, 640, 350, 28000, true},
        {"vesa", 0x12, 640, 480, 38400, true},      {"vesa", 0x13, 320, 200, 64000, false},
        {"vesa", 0x106, 1280, 1024, 163840, true},  {"vesa", 0x101, 640, 480, 307200, false},
        {"vesa", 0x107, 1280, 1024, 1310720, false}, {"vesa", 0x10E, 320, 200, 128000, false},
        {"vesa", 0x113, 800, 600, 960000, false},   {"vesa", 0x118, 1024, 768, 2359296, false},
        {"vesa", 0x11B, 1280, 1024, 3932160, false}, {"vesa32", 0x118, 1024, 768, 3145728, false},
        {"vesa32", 0x11B, 1280, 1024, 5242880, false},
        // A chip family's own overflow and colour mode registers: display end bit 8 (1280
        // wide), offset bits 8-9 (lines of 2048 to 3200 bytes), 15-bit to 32-bit pixels.
        {"s3-964", 0x107, 1280, 1024, 1310720, false}, {"s3-964", 0x11A, 1280, 1024, 2621440, false},
        {"s3-964", 0x212, 640, 480, 983040, false},   {"s3-964", 0x115, 800, 600, 1920000, false},
        {"s3-964", 0x106, 1280, 1024, 163840, true},
    };
    for (const WriteBackCase& c : cases) ExpectSameAfterWriteBack(c);
}

// Mode 13h with chain-4 off and the display end moved to 480 lines (two scan lines a row):
// the well-known 320 x 240 unchained mode no BIOS sets.
TEST(ScanOutTest, RegisterChangesNoBiosCallMakesChangeTheFrame) {
    TestMachine pc;
    platform::VideoBios(0x0013);
    platform::OutPortWord(0x3D4, 0x0011);  // unprotect CRTC 0-7
    platform::OutPortWord(0x3D4, 0xDF12);  // display end 479: low byte DFh
    platform::OutPortWord(0x3D4, 0x3E07);  // overflow: bit 1 (end bit 8) set, bit 6 (bit 9) clear
    machine::vga::Frame frame = pc->vga->RenderFrame();
    EXPECT_EQ(frame.width, 320);
    EXPECT_EQ(frame.height, 240);

    // A start address of 80 double words moves the picture up by one row of 320 bytes.
    platform::WriteByte({platform::kGraphicsSegment, 320}, 1);
    platform::OutPort(0x3C8, 1);
    for (const uint8_t component : {63, 0, 0}) platform::OutPort(0x3C9, component);
    platform::OutPortWord(0x3D4, 0x500D);
    frame = pc->vga->RenderFrame();
    EXPECT_EQ(frame.rgb[0], 255) << "pixel (0, 1) is now at the top";

    // Double scanning on top of the two scan lines a row: half the rows.
    platform::OutPortWord(0x3D4, 0xC109);
    EXPECT_EQ(pc->vga->RenderFrame().height, 120);

    // Back to text through the graphics controller alone: the text screen is read again.
    platform::OutPortWord(0x3CE, 0x0006);
    EXPECT_TRUE(pc->vga->InTextMode());
}

}  // namespace
