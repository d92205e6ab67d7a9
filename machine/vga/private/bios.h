#pragma once
// The video BIOS of the adapter: interrupt 10h services by group, the mode switch they
// share with the VESA BIOS, the BIOS data area fields and the ROM image at C000h.

#include <cstdint>

#include "machine/vga/private/state.h"
#include "platform/registers.h"

namespace machine::vga {

// Offsets of the video fields in the BIOS data area (segment 0040h).
namespace bda {
inline constexpr uint32_t kEquipment = 0x410;     // word: bits 4-5 initial video mode
inline constexpr uint32_t kMode = 0x449;          // byte
inline constexpr uint32_t kColumns = 0x44A;       // word
inline constexpr uint32_t kPageSize = 0x44C;      // word: bytes of one display page
inline constexpr uint32_t kPageOffset = 0x44E;    // word: start of the visible page
inline constexpr uint32_t kCursorPositions = 0x450;  // 8 words: column low, row high
inline constexpr uint32_t kCursorShape = 0x460;   // word: end line low, start line high
inline constexpr uint32_t kActivePage = 0x462;    // byte
inline constexpr uint32_t kCrtcBase = 0x463;      // word: 3D4h or 3B4h
inline constexpr uint32_t kModeControl = 0x465;   // byte: CGA mode control register
inline constexpr uint32_t kCgaPalette = 0x466;    // byte
inline constexpr uint32_t kLastRow = 0x484;       // byte: rows - 1
inline constexpr uint32_t kCharacterHeight = 0x485;  // word
inline constexpr uint32_t kEgaInfo = 0x487;       // byte: bit 7 no clear, 5-6 memory, 0 no emulation
inline constexpr uint32_t kEgaSwitches = 0x488;   // byte
inline constexpr uint32_t kVgaFlags = 0x489;      // byte: bits 7/4 scan lines, 3 no palette load
inline constexpr uint32_t kDisplayCode = 0x48A;   // byte
}  // namespace bda

uint8_t BiosByte(const State& state, uint32_t linear);
uint16_t BiosWord(const State& state, uint32_t linear);
void SetBiosByte(State& state, uint32_t linear, uint8_t value);
void SetBiosWord(State& state, uint32_t linear, uint16_t value);
// A host pointer to `length` bytes of conventional memory at segment:offset, or nullptr.
uint8_t* GuestBytes(State& state, uint16_t segment, uint16_t offset, uint32_t length);

// Power-on: the BIOS data area and the start-up mode (3, or 7 on a monochrome display).
void InitialiseBios(State& state);

// The interrupt 10h dispatcher and its groups.
void VideoBiosService(State& state, platform::Registers& registers);
void PaletteService(State& state, platform::Registers& registers);         // AH=10h
void CharacterSetService(State& state, platform::Registers& registers);    // AH=11h
void AlternateSelectService(State& state, platform::Registers& registers); // AH=12h
void DisplayCombinationService(State& state, platform::Registers& registers);  // AH=1Ah
void VesaService(State& state, platform::Registers& registers);            // AH=4Fh

// Standard BIOS modes (AH=00h). Answers false for a mode this adapter does not have.
bool SetBiosMode(State& state, uint8_t mode, bool clear_memory);

// What a graphics mode switch programs; shared by the BIOS and the VESA modes.
struct GraphicsSetup {
    uint16_t mode;
    Format format;
    int width;
    int height;
    int pitch;
    int scan_lines;
    int character_height;
};
void ProgramGraphicsMode(State& state, const GraphicsSetup& setup, bool clear_memory);

// Cursor shape as AH=01h sets it, with the CGA-compatible emulation of the VGA BIOS.
void SetCursorShape(State& state, uint8_t start, uint8_t end);
// Recomputes rows, page size and cursor after the character height changed.
void SetCharacterHeight(State& state, int height);

// Palettes loaded by a mode switch.
void LoadDefaultDac(State& state, Format format);
void LoadDefaultAttributePalette(State& state, Format format);
// The 64 colours of the EGA: rgbRGB bits to 6-bit DAC values.
void EgaColour(uint8_t code, uint8_t& red, uint8_t& green, uint8_t& blue);

// The ROM at C000h: signature, the VESA OEM strings and mode list.
void BuildRom(State& state);
inline constexpr uint16_t kRomOemName = 0x0100;
inline constexpr uint16_t kRomVendorName = 0x0140;
inline constexpr uint16_t kRomProductName = 0x0160;
inline constexpr uint16_t kRomProductRevision = 0x0180;
inline constexpr uint16_t kRomVesaModes = 0x0200;

}  // namespace machine::vga
