#pragma once
// Drawing every line of a graphics mode through the driver and comparing the frame the
// adapter shows (its renderer reads video memory and the registers only) with the frame
// the lines should give; and the check that an adapter is detected as its chipset and shows
// every mode of its table.

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <initializer_list>
#include <string>
#include <vector>

#include "machine/vga/adapter.h"
#include "platform/memory.h"
#include "tests/support/test_machine.h"

namespace svga_test {

using Rgb = std::array<uint8_t, 3>;

test_support::TestMachine MachineWith(const std::string& adapter);

// A source line buffer in conventional memory, as the viewer has one.
struct LineBuffer {
    explicit LineBuffer(uint32_t bytes);
    platform::FarAddress address;
    uint8_t* data = nullptr;
};

// Compares in one pass; on a difference reports the first differing pixel and how many differ.
void ExpectSameFrame(const machine::vga::Frame& shown, const machine::vga::Frame& expected);
// A frame of `width` x `height` in one colour.
machine::vga::Frame PlainFrame(int width, int height, const Rgb& colour);
void SetPixel(machine::vga::Frame& frame, int x, int y, const Rgb& colour);

// DAC entries 0-255 loaded with a colour that differs in every entry, and how entry `entry`
// shows.
void LoadTestDac(LineBuffer& buffer);
Rgb ShownDacColour(int entry);
// The test DAC with palette register i on DAC entry i.
void LoadTestPalette(LineBuffer& tables);

// Draws every line of the current mode through the line routine of its depth, each from
// its own random bytes, and answers the frame that should show.
machine::vga::Frame DrawEveryLine(LineBuffer& line, int width, int height, int bits);

// Sweeps the driver's modes with at least `fewest_bits` colour bits that the adapter sets,
// comparing each frame; answers how many were drawn. An entry whose number an earlier entry
// has (SetVideoMode always takes the first) and a BIOS mode the BIOS refused for its memory
// are passed over. `expected_storage_bits_of_24` is what the driver takes a 24-bit pixel to
// occupy, 0 where the table has modes of both kinds.
int SweepModes(machine::Machine& pc, uint8_t fewest_bits, uint8_t expected_storage_bits_of_24);

// An adapter as the driver should find it.
struct AdapterCase {
    const char* adapter;                 // VIZMOR_ADAPTER
    std::vector<std::string> arguments;  // the program's arguments (/SKIPVESA)
    uint16_t chipset;
    uint16_t memory_kb;
    uint8_t max_bits;
    int modes;  // the four standard ones and the chipset's table
    uint8_t storage_bits_of_24 = 24;
    // Modes the sweep draws where some are passed over (a number listed twice, a mode that
    // does not fit the memory); -1: all of them.
    int shown = -1;
};
// Detected as its chipset with its memory and colour depth, and every mode of its table set
// and showing every line drawn through the chipset's bank routine.
void ExpectAdapter(const AdapterCase& adapter);
// Only the first half: detected as its chipset, with its memory, colour depth and modes.
void ExpectDetected(const AdapterCase& adapter);

}  // namespace svga_test
