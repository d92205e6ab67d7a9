#pragma once
// The adapter's whole state, shared by the register groups, the BIOS services and the
// renderer. One State per Adapter; nothing here is global.

#include <array>
#include <bitset>
#include <cstdint>
#include <vector>

#include "machine/vga/private/personality.h"
#include "machine/zeroed_bytes.h"

namespace machine {
class Machine;
}

namespace machine::vga {

// How video memory turns into pixels in the current mode.
enum class Format : uint8_t {
    kText,      // character and attribute cells (planes 0 and 1, odd/even)
    kPlanar4,   // four bit planes, eight pixels a byte
    kPacked8,   // one byte a pixel through the DAC
    kDirect15,  // x:5:5:5 little-endian words
    kDirect16,  // 5:6:5 little-endian words
    kDirect24,  // blue, green, red bytes
    kDirect32,  // blue, green, red and an unused byte
};

// What the display shows, set by a mode switch.
struct Display {
    uint16_t mode = 3;
    Format format = Format::kText;
    int width = 80;   // pixels, or columns in a text mode
    int height = 25;  // pixels, or rows in a text mode
    int pitch = 160;  // bytes from one row to the next (per plane in planar modes)
    int scan_lines = 400;
    int character_height = 16;
};

// A register file behind an index port: only the registers the chip has keep what is
// written; the others read 0, so probes for registers the chip lacks fail.
struct IndexedRegisters {
    uint8_t index = 0;
    std::array<uint8_t, 256> value{};
    std::bitset<256> present;

    uint8_t Read() const { return present[index] ? value[index] : 0; }
    void Write(uint8_t data) {
        if (present[index]) value[index] = data;
    }
    uint8_t& operator[](uint8_t at) { return value[at]; }
    uint8_t operator[](uint8_t at) const { return value[at]; }
};

struct AttributeController {
    uint8_t index = 0x20;      // bit 5: the palette is shown (not being loaded)
    bool expect_data = false;  // the index/data flip-flop of port 3C0h
    std::array<uint8_t, 0x15> value{};  // 0-Fh palette, 10h mode, 11h overscan, 12h plane enable,
                                        // 13h panning, 14h colour select
};

struct Dac {
    std::array<uint8_t, 768> rgb{};  // 256 entries of 6-bit red, green, blue
    uint8_t pixel_mask = 0xFF;
    uint8_t write_index = 0;
    uint8_t read_index = 0;
    uint8_t component = 0;  // 0 red, 1 green, 2 blue of the entry being read or written
    bool reading = false;   // the last index written was the read index (3C7h)
    uint8_t mask_reads = 0; // consecutive reads of 3C6h; four open the hidden register
    uint8_t command = 0;    // the hidden command register of a HiColor DAC
};

struct State {
    State(Machine& owner, const Personality& chosen, uint32_t vram_kb);

    Machine& machine;
    const Personality& personality;

    // Video memory with the planes interleaved: byte 4 * a + p is plane p at address a, so
    // that chain-4 and linear modes address it directly.
    ZeroedBytes vram;
    uint32_t window_base = 0;       // what A000:0000 addresses for writes (plane address in planar modes)
    uint32_t read_window_base = 0;  // and for reads: the same unless the chip has separate windows
    // A chip that splits the window in two halves of 32 KB: what A800:0000 addresses.
    bool split_window = false;
    uint32_t upper_window_base = 0;
    uint32_t upper_read_window_base = 0;
    // Registers of the chip family: plain ports in 3B0h-3DFh it keeps (a segment select, bank
    // ports), how far an unlock sequence has gone, and its own indexed group.
    std::array<uint8_t, 0x30> family_port{};
    uint8_t key_stage = 0;
    IndexedRegisters extended;
    uint64_t generation = 1;

    IndexedRegisters sequencer;
    IndexedRegisters crtc;
    IndexedRegisters graphics;
    AttributeController attribute;
    Dac dac;
    uint8_t misc_output = 0x67;
    uint8_t feature_control = 0;
    uint32_t status_reads = 0;  // drives the retrace bits of input status 1
    std::array<uint8_t, 4> latch{};

    Display display;
    uint16_t vesa_mode = 0;  // the VESA mode set through 4F02h, 0 for a BIOS mode
    std::vector<uint8_t> rom;

    bool IsEga() const { return personality.bios == BiosKind::kEga; }
    bool IsMda() const { return personality.bios == BiosKind::kMda; }
    uint8_t& FamilyPort(uint16_t port) { return family_port[port - 0x3B0]; }
    uint8_t FamilyPort(uint16_t port) const { return family_port[port - 0x3B0]; }
    uint16_t CrtcBase() const { return (misc_output & 1) ? 0x3D4 : 0x3B4; }
    void Touch() { ++generation; }
};

}  // namespace machine::vga
