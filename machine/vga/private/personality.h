#pragma once
// What an adapter claims to be: its BIOS generation, memory, VESA extension and display.
// Each personality is one row of a table; behaviours that differ by family (bank registers,
// vendor BIOS calls) hang off the `family` field.

#include <cstdint>
#include <string>

namespace machine::vga {

enum class BiosKind : uint8_t {
    kMda,  // monochrome display adapter: text mode 7 only, no EGA/VGA BIOS services
    kEga,  // EGA BIOS: no display combination, no scan-line select, no DAC
    kVga,  // VGA BIOS
};

enum class Family : uint8_t {
    kPlain,  // standard registers only; banks stay at 0
    kVesa,   // window position registers programmed by the VESA BIOS
    kEt3000, // Tseng ET3000: segment select at 3CDh, three bits a window
    kEt4000, // Tseng ET4000: segment select at 3CDh, four bits a window, behind the Tseng key
};

struct Personality {
    const char* name;
    BiosKind bios;
    Family family;
    uint32_t vram_kb;          // default video memory
    bool monochrome;           // a monochrome display: starts in mode 7, CRTC at 3B4h
    uint16_t vbe_version;      // 0: no VESA BIOS extension; else BCD-like major.minor
    uint16_t granularity_kb;   // VESA window granularity
    uint8_t true_colour_bits;  // bits a 24-bit colour pixel takes in memory (24 or 32)
    bool hicolor_dac;          // the DAC has the hidden command register
    uint8_t tseng_dac = 0;     // what the Tseng BIOS reports of its DAC (10F1h): 0 none, 1 HiColor, 3 24-bit
};

// The personality called `name`, or nullptr when there is none.
const Personality* FindPersonality(const std::string& name);

}  // namespace machine::vga
