// Lines drawn through the driver across 64 KB windows, checked on the frame the adapter
// shows (its renderer reads video memory and the registers only).

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "machine/machine.h"
#include "machine/vga/adapter.h"
#include "platform/interrupts.h"
#include "platform/memory.h"
#include "platform/ports.h"
#include "svga/driver_state.h"
#include "svga/svga_driver.h"
#include "tests/support/test_machine.h"

namespace {

using test_support::TestMachine;
using Rgb = std::array<uint8_t, 3>;

TestMachine MachineWith(const std::string& adapter) {
    return TestMachine([&](machine::Settings& settings) { settings.adapter = adapter; });
}

uint8_t Expand6(int v) { return static_cast<uint8_t>((v << 2) | (v >> 4)); }

// A source line buffer in conventional memory, as the viewer has one.
struct LineBuffer {
    explicit LineBuffer(uint32_t bytes) {
        EXPECT_TRUE(platform::HeapAllocate(bytes, address));
        data = platform::ConventionalPointer(address, bytes);
    }
    platform::FarAddress address;
    uint8_t* data = nullptr;
};

Rgb Pixel(const machine::vga::Frame& frame, int x, int y) {
    const uint8_t* p = &frame.rgb[(static_cast<size_t>(y) * frame.width + x) * 3];
    return {p[0], p[1], p[2]};
}

// Compares the whole frame with `expected` and reports the first few differing pixels.
void ExpectFrame(const machine::vga::Frame& frame, int width, int height,
                 const std::function<Rgb(int, int)>& expected) {
    ASSERT_EQ(frame.width, width);
    ASSERT_EQ(frame.height, height);
    int wrong = 0;
    for (int y = 0; y < height && wrong < 5; ++y) {
        for (int x = 0; x < width && wrong < 5; ++x) {
            const Rgb got = Pixel(frame, x, y);
            const Rgb want = expected(x, y);
            if (got != want) {
                ++wrong;
                ADD_FAILURE() << "pixel " << x << "," << y << ": got " << int(got[0]) << " " << int(got[1]) << " "
                              << int(got[2]) << ", want " << int(want[0]) << " " << int(want[1]) << " "
                              << int(want[2]);
            }
        }
    }
}

// Loads DAC entries 0-255 with a colour that differs in every entry.
Rgb DacColour(int entry) { return {static_cast<uint8_t>(entry & 63), static_cast<uint8_t>((entry >> 2) & 63), static_cast<uint8_t>(63 - (entry & 63))}; }
void LoadTestDac(LineBuffer& buffer) {
    for (int entry = 0; entry < 256; ++entry) {
        const Rgb colour = DacColour(entry);
        std::copy(colour.begin(), colour.end(), buffer.data + 3 * entry);
    }
    platform::Registers registers;
    registers.ax = 0x1012;
    registers.bx = 0;
    registers.cx = 256;
    registers.es = buffer.address.segment;
    registers.dx = buffer.address.offset;
    platform::Interrupt(0x10, registers);
}
Rgb ShownDacColour(int entry) {
    const Rgb colour = DacColour(entry);
    return {Expand6(colour[0]), Expand6(colour[1]), Expand6(colour[2])};
}

uint8_t IndexAt(int x, int y) { return static_cast<uint8_t>(x * 7 + y * 13 + (x >> 3)); }

TEST(PutLine8Test, EveryLineOfA640By480PictureLandsAcrossTheBankBoundaries) {
    TestMachine pc;
    DriverInit();
    SetVideoMode(0x101);
    ASSERT_EQ(ModeSetOk(), 1);
    LineBuffer palette(768);
    LoadTestDac(palette);
    LineBuffer line(640);
    for (uint16_t y = 0; y < 480; ++y) {
        for (int x = 0; x < 640; ++x) line.data[x] = IndexAt(x, y);
        PutLine8(line.address, 0, y, 640, 640);
        if (y == 102) {
            // Offset 65280: 256 bytes in bank 0, the rest in bank 1.
            EXPECT_EQ(SvgaDriver.CurrentBank, 1);
        }
    }
    ExpectFrame(pc->vga->RenderFrame(), 640, 480, [](int x, int y) { return ShownDacColour(IndexAt(x, y)); });
}

TEST(PutLine8Test, WritesOnlyMinOfAvailableAndLimitAndAdvancesAtAnExactWindowEnd) {
    TestMachine pc;
    DriverInit();
    SetVideoMode(0x101);
    LineBuffer palette(768);
    LoadTestDac(palette);
    LineBuffer line(1000);
    std::fill(line.data, line.data + 1000, uint8_t{9});
    PutLine8(line.address, 0, 10, 1000, 640);  // wider than the screen: 640 written
    PutLine8(line.address, 100, 20, 5, 640);   // narrower: 5 written
    PutLine8(line.address, 0, 30, 0, 640);     // nothing
    // Row 102 starts at offset 65280: 256 pixels end exactly at FFFFh, and the bank moves on.
    PutLine8(line.address, 0, 102, 256, 640);
    EXPECT_EQ(SvgaDriver.CurrentBank, 1);
    ExpectFrame(pc->vga->RenderFrame(), 640, 480, [](int x, int y) {
        const bool drawn = y == 10 || (y == 20 && x >= 100 && x < 105) || (y == 102 && x < 256);
        return ShownDacColour(drawn ? 9 : 0);
    });
}

TEST(PutLine16Test, HighColourLinesCrossBanksInBothFifteenAndSixteenBitModes) {
    struct Case {
        uint16_t mode;
        bool sixteen;
    };
    for (const Case& c : {Case{0x110, false}, Case{0x111, true}}) {
        SCOPED_TRACE(c.mode);
        TestMachine pc;
        DriverInit();
        SetVideoMode(c.mode);
        ASSERT_EQ(ModeSetOk(), 1);
        LineBuffer line(1280);
        auto word_at = [](int x, int y) { return static_cast<uint16_t>(x * 97 + y * 331); };
        for (uint16_t y = 0; y < 480; ++y) {
            for (int x = 0; x < 640; ++x) {
                line.data[2 * x] = static_cast<uint8_t>(word_at(x, y));
                line.data[2 * x + 1] = static_cast<uint8_t>(word_at(x, y) >> 8);
            }
            PutLine16(line.address, 0, y, 640, 640);
        }
        ExpectFrame(pc->vga->RenderFrame(), 640, 480, [&](int x, int y) {
            const uint16_t w = word_at(x, y);
            auto five = [](int v) { return static_cast<uint8_t>((v << 3) | (v >> 2)); };
            if (c.sixteen) {
                return Rgb{five((w >> 11) & 31), Expand6((w >> 5) & 63), five(w & 31)};
            }
            return Rgb{five((w >> 10) & 31), five((w >> 5) & 31), five(w & 31)};
        });
    }
}

Rgb TrueColourAt(int x, int y) {
    return {static_cast<uint8_t>(x + y), static_cast<uint8_t>(x * 3), static_cast<uint8_t>(255 - y)};
}

void DrawTrueColour(int width, int height, int first_x) {
    LineBuffer line(3u * width);
    for (uint16_t y = 0; y < height; ++y) {
        for (int x = 0; x < width - first_x; ++x) {
            const Rgb rgb = TrueColourAt(first_x + x, y);
            line.data[3 * x] = rgb[2];  // video memory order: blue, green, red
            line.data[3 * x + 1] = rgb[1];
            line.data[3 * x + 2] = rgb[0];
        }
        PutLine24(line.address, static_cast<uint16_t>(first_x), y, static_cast<uint16_t>(width - first_x),
                  static_cast<uint16_t>(width - first_x));
    }
}

TEST(PutLine24Test, ThreeByteAndFourBytePixelsCrossBanksAsTheModeStoresThem) {
    struct Case {
        const char* adapter;
        uint16_t mode;
        int width;
        int height;
        uint8_t storage_bits;
    };
    // 640 x 3: row 34 crosses the first boundary inside a pixel; 800 x 4 (pitch 3200): row 20
    // starts at 64000, 384 pixels fit before the boundary.
    const Case cases[] = {{"vesa", 0x112, 640, 480, 24}, {"vesa32", 0x115, 800, 600, 32}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.adapter);
        TestMachine pc = MachineWith(c.adapter);
        DriverInit();
        SetVideoMode(c.mode);
        ASSERT_EQ(ModeSetOk(), 1);
        ASSERT_EQ(SvgaDriver.StorageBits, c.storage_bits);
        // Pixels start at x = 3 so that the left edge shows a line that starts off column 0.
        DrawTrueColour(c.width, c.height, 3);
        ExpectFrame(pc->vga->RenderFrame(), c.width, c.height,
                    [](int x, int y) { return x < 3 ? Rgb{0, 0, 0} : TrueColourAt(x, y); });
    }
}

TEST(PutLine24Test, FourByteCellsKeepTheirFourthByteAndAnExactWindowEndKeepsTheBank) {
    TestMachine pc = MachineWith("vesa32");
    DriverInit();
    SetVideoMode(0x115);
    // Mark every fourth byte of bank 0's last row part so that a write there shows.
    std::vector<uint8_t> marks(3200, 0xAB);
    platform::CopyToMemory({0xA000, 64000}, marks.data(), 1536);
    LineBuffer line(3 * 800);
    std::fill(line.data, line.data + 3 * 800, uint8_t{0x11});
    // 384 pixels from offset 64000 end exactly at the end of the window: one run, bank 0.
    PutLine24(line.address, 0, 20, 384, 800);
    EXPECT_EQ(SvgaDriver.CurrentBank, 0);
    std::vector<uint8_t> back(1536);
    platform::CopyFromMemory(back.data(), {0xA000, 64000}, back.size());
    for (size_t i = 0; i < back.size(); ++i) {
        ASSERT_EQ(back[i], i % 4 == 3 ? 0xAB : 0x11) << i;
    }
    // The whole row: 384 pixels in bank 0, 416 after the switch to bank 1.
    PutLine24(line.address, 0, 20, 800, 800);
    EXPECT_EQ(SvgaDriver.CurrentBank, 1);
}

TEST(PutLine4Test, PlanarLinesStartEveryPlaneInTheSameBank) {
    // 1280 x 1024 in 16 colours: rows of 160 bytes, row 409 crosses the first window end.
    TestMachine pc;
    DriverInit();
    SetVideoMode(0x106);
    ASSERT_EQ(ModeSetOk(), 1);
    // Palette registers 0-15 to DAC entries 0-15 with distinct colours.
    LineBuffer tables(768 + 17);
    LoadTestDac(tables);
    for (int i = 0; i < 16; ++i) tables.data[i] = static_cast<uint8_t>(i);
    tables.data[16] = 0;
    platform::Registers registers;
    registers.ax = 0x1002;
    registers.es = tables.address.segment;
    registers.dx = tables.address.offset;
    platform::Interrupt(0x10, registers);

    auto colour_at = [](int x, int y) { return (x / 3 + y) & 15; };
    LineBuffer line(4 * 160);
    for (uint16_t y = 0; y < 1024; ++y) {
        std::fill(line.data, line.data + 4 * 160, uint8_t{0});
        for (int x = 0; x < 1280; ++x) {
            for (int plane = 0; plane < 4; ++plane) {
                if (colour_at(x, y) & (1 << plane)) line.data[plane * 160 + x / 8] |= static_cast<uint8_t>(0x80 >> (x % 8));
            }
        }
        PutLine4(line.address, 0, y, 160, 1280);
    }
    ExpectFrame(pc->vga->RenderFrame(), 1280, 1024, [&](int x, int y) { return ShownDacColour(colour_at(x, y)); });
    // The map mask is left at plane 3.
    platform::OutPort(0x3C4, 2);
    EXPECT_EQ(platform::InPort(0x3C5), 0x08);
}

TEST(SetBankTest, TheVesaRoutineMovesTheWindowInGranularityUnits) {
    TestMachine pc;
    DriverInit();
    SetVideoMode(0x101);
    // Write a byte through window 3 and find it 3 x 64 KB into video memory (row 307, x 128).
    SetBank(3);
    platform::WriteByte({0xA000, 0}, 200);
    EXPECT_EQ(SvgaDriver.CurrentBank, 3);
    SetBank(0);
    EXPECT_EQ(platform::ReadByte({0xA000, 0}), 0);
    SetBank(3);
    EXPECT_EQ(platform::ReadByte({0xA000, 0}), 200);
    auto window_position = [] {
        platform::Registers get;
        get.ax = 0x4F05;
        get.bx = 0x0100;
        platform::Interrupt(0x10, get);
        return get.dx;
    };
    EXPECT_EQ(window_position(), 3);
    // With a 4 KB granularity reported, window 3 is position 48; with 0, taken as 64 KB.
    for (auto [granularity, expected] : {std::pair{4, 48}, std::pair{0, 3}, std::pair{64, 3}}) {
        platform::WriteWord({SvgaDriver.VesaModeInfoBlock.segment,
                             static_cast<uint16_t>(SvgaDriver.VesaModeInfoBlock.offset + 4)},
                            static_cast<uint16_t>(granularity));
        SetBank(3);
        EXPECT_EQ(window_position(), expected) << granularity;
    }
}

}  // namespace
