// The video ROM at C000h: the option ROM signature, the strings and the mode list the VESA
// BIOS points at, and room for the fonts AX=1130h points at.

#include <cstring>

#include "machine/vga/private/bios.h"
#include "machine/vga/private/chip_family.h"
#include "machine/vga/private/vesa_modes.h"

namespace machine::vga {

namespace {

constexpr std::size_t kRomBytes = 0x8000;

void PutString(std::vector<uint8_t>& rom, uint16_t offset, const char* text) {
    std::memcpy(rom.data() + offset, text, std::strlen(text) + 1);
}

}  // namespace

void BuildRom(State& state) {
    std::vector<uint8_t>& rom = state.rom;
    rom.assign(kRomBytes, 0);
    rom[0] = 0x55;  // option ROM signature
    rom[1] = 0xAA;
    rom[2] = static_cast<uint8_t>(kRomBytes / 512);  // size in 512-byte blocks
    rom[3] = 0xCB;  // the entry point returns at once
    PutString(rom, 0x1E, "IBM COMPATIBLE VGA");
    PutString(rom, kRomOemName, "VIZMOR Virtual Video Adapter");
    PutString(rom, kRomVendorName, "VIZMOR");
    PutString(rom, kRomProductName, "Virtual Video Adapter");
    PutString(rom, kRomProductRevision, "1.30");
    const ChipFamily& family = FamilyOf(state);
    family.BuildRom(state, rom);
    uint16_t at = kRomVesaModes;
    if (state.personality.vbe_version != 0) {
        for (const VesaMode& mode : family.VesaModes()) {
            rom[at++] = static_cast<uint8_t>(mode.number);
            rom[at++] = static_cast<uint8_t>(mode.number >> 8);
        }
    }
    rom[at++] = 0xFF;  // end of the list
    rom[at++] = 0xFF;
}

}  // namespace machine::vga
