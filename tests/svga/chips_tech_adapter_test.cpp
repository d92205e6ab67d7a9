// The Chips and Technologies adapters: found by their BIOS (the model in BL), the memory in
// XR 04h, their modes shown through the window register and unit of each model; the 450,
// which has no window register, shows only the first 64 KB.

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "machine/machine.h"
#include "svga/svga_driver.h"
#include "tests/svga/detected_memory.h"
#include "tests/svga/mode_sweep.h"

namespace {

using namespace svga_test;

// Every chip with a window register shows every mode of its table: XR 0Bh in 64 KB of a
// plane (451, 455, 456, 457), XR 10h in 16 KB (452) or 4 KB (453 and the later chips) of all
// planes. The 450 has none (below).
TEST(ChipsTechAdapterTest, EachChipIsDetectedAsItsOwnChipsetAndShowsEveryModeOfItsTable) {
    const AdapterCase cases[] = {
        {"ct451", {}, 16, 512, 8, 4 + 4},     {"ct452", {}, 17, 512, 8, 4 + 4},
        {"ct453", {}, 18, 1024, 8, 4 + 10},   {"ct455", {}, 36, 1024, 8, 4 + 10},
        {"ct456", {}, 37, 1024, 8, 4 + 10},   {"ct457", {}, 38, 1024, 8, 4 + 10},
        {"ct65520", {}, 39, 1024, 8, 4 + 10}, {"ct65530", {}, 40, 1024, 8, 4 + 10},
        {"ct65510", {}, 41, 1024, 8, 4 + 10}, {"ct64200", {}, 42, 1024, 8, 4 + 10},
        {"ct64300", {}, 43, 1024, 8, 4 + 10},
    };
    for (const AdapterCase& adapter : cases) ExpectAdapter(adapter);
    ExpectDetected({"ct450", {}, 35, 1024, 8, 4 + 10});
}

TEST(ChipsTechAdapterTest, TheMemoryRegisterFollowsTheVideoMemory) {
    ExpectDetectedMemory("ct453", {{256, 256}, {512, 512}, {1024, 1024}, {2048, 1024}});
}

// Without a window register every line lands in the first 64 KB: a line past it overwrites
// the memory a multiple of 64 KB before its place, and the rest of the frame stays blank.
TEST(ChipsTechAdapterTest, The450ShowsOnlyTheFirst64KbOfALargerMode) {
    test_support::TestMachine pc = MachineWith("ct450");
    DriverInit();
    constexpr int kWidth = 640, kHeight = 480;
    SetVideoMode(0x79);
    LineBuffer buffer(768);  // a line, and the palette tables before it
    LoadTestPalette(buffer);
    std::vector<uint8_t> first_window(0x10000, 0);
    for (int y = 0; y < kHeight; ++y) {
        for (int x = 0; x < kWidth; ++x) {
            const auto colour = static_cast<uint8_t>((x + 3 * y) % 255 + 1);
            buffer.data[x] = colour;
            first_window[(y * kWidth + x) & 0xFFFF] = colour;
        }
        PutLine8(buffer.address, 0, static_cast<uint16_t>(y), kWidth, kWidth);
    }
    machine::vga::Frame expected = PlainFrame(kWidth, kHeight, ShownDacColour(0));
    for (int offset = 0; offset < 0x10000; ++offset) {
        SetPixel(expected, offset % kWidth, offset / kWidth, ShownDacColour(first_window[offset]));
    }
    ExpectSameFrame(pc->vga->RenderFrame(), expected);
}

}  // namespace
