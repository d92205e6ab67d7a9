#pragma once
// What an adapter claims to be: its BIOS generation, memory, VESA extension and display.
// Each personality is one row of a table; behaviours that differ by family (bank registers,
// vendor BIOS calls) hang off the `family` field, answered by the family's ChipFamily.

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
    kAti,
    kTrident,
    kGenoa,
    kParadise,
    kVideo7,
    kAhead,
    kChipsTech,
    kCompaq,
    kMxic,
    kRealtek,
    kS3,
    kMatrox,
    kOak,
    kAdvanceLogic,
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
    uint8_t chip_id = 0;       // the family's own: which chip of the family, or what its BIOS reports
};

// The personality called `name`, or nullptr when there is none.
const Personality* FindPersonality(const std::string& name);
// Every personality's name, in the table's order, separated by ", ".
std::string PersonalityNames();

}  // namespace machine::vga
