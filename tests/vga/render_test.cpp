// What the monitor shows of the colour values in video memory and the DAC: every value of
// every small colour field, rendered and compared with the 8-bit level it stands for.

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "machine/vga/adapter.h"
#include "platform/interrupts.h"
#include "platform/memory.h"
#include "platform/ports.h"
#include "tests/support/test_machine.h"

namespace {

using test_support::TestMachine;

// A level of `bits` bits on the 8-bit scale: the value in the top bits, its own top bits
// repeated below it, so that 0 stays 0 and the largest value becomes 255.
int Widened(int value, int bits) {
    const int shift = 8 - bits;
    return value * (1 << shift) + value / (1 << (bits - shift));
}

const uint8_t* PixelAt(const machine::vga::Frame& frame, int x, int y) {
    return &frame.rgb[(static_cast<std::size_t>(y) * frame.width + x) * 3];
}

// Every 6-bit value of every DAC component, through mode 13h.
TEST(RenderTest, EverySixBitDacValueShowsAsItsEightBitLevel) {
    TestMachine pc;
    platform::VideoBios(0x0013);
    // Entry v holds red v, green 63 - v, blue (v + 21) mod 64; pixel v of row 0 shows it.
    platform::OutPort(0x3C8, 0);
    for (int v = 0; v < 64; ++v) {
        platform::OutPort(0x3C9, static_cast<uint8_t>(v));
        platform::OutPort(0x3C9, static_cast<uint8_t>(63 - v));
        platform::OutPort(0x3C9, static_cast<uint8_t>((v + 21) % 64));
        platform::WriteByte({platform::kGraphicsSegment, static_cast<uint16_t>(v)}, static_cast<uint8_t>(v));
    }
    const machine::vga::Frame frame = pc->vga->RenderFrame();
    ASSERT_EQ(frame.width, 320);
    for (int v = 0; v < 64; ++v) {
        const uint8_t* shown = PixelAt(frame, v, 0);
        EXPECT_EQ(shown[0], Widened(v, 6)) << v;
        EXPECT_EQ(shown[1], Widened(63 - v, 6)) << v;
        EXPECT_EQ(shown[2], Widened((v + 21) % 64, 6)) << v;
    }
}

// Every 16-bit pixel word of the 32K and 64K colour modes: 5-5-5 (the top bit unused) and
// 5-6-5, red in the top bits.
TEST(RenderTest, EveryHighColourPixelWordShowsItsChannels) {
    struct Case {
        uint16_t mode;
        int red_shift, green_shift, green_bits;
    };
    for (const Case& c : {Case{0x110, 10, 5, 5}, Case{0x111, 11, 5, 6}}) {
        SCOPED_TRACE(c.mode);
        TestMachine pc;
        ASSERT_EQ(platform::VideoBios(0x4F02, c.mode).ax, 0x004F);
        // Pixel n (row n / 640, column n mod 640) holds word n: 128 KB, two 64 KB windows.
        std::vector<uint8_t> words(0x20000);
        for (uint32_t n = 0; n < 0x10000; ++n) {
            words[2 * n] = static_cast<uint8_t>(n & 0xFF);
            words[2 * n + 1] = static_cast<uint8_t>(n >> 8);
        }
        for (uint16_t window = 0; window < 2; ++window) {
            ASSERT_EQ(platform::VideoBios(0x4F05, 0x0000, 0, window).ax, 0x004F);
            platform::CopyToMemory({platform::kGraphicsSegment, 0}, words.data() + 0x10000 * window, 0x10000);
        }
        const machine::vga::Frame frame = pc->vga->RenderFrame();
        ASSERT_EQ(frame.width, 640);
        const int green_top = (1 << c.green_bits) - 1;
        for (int n = 0; n < 0x10000; ++n) {
            const uint8_t* shown = PixelAt(frame, n % 640, n / 640);
            ASSERT_EQ(shown[0], Widened((n >> c.red_shift) & 31, 5)) << n;
            ASSERT_EQ(shown[1], Widened((n >> c.green_shift) & green_top, c.green_bits)) << n;
            ASSERT_EQ(shown[2], Widened(n & 31, 5)) << n;
        }
    }
}

}  // namespace
