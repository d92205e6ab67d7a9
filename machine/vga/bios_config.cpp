// Interrupt 10h AH=11h (character sets), AH=12h (alternate select: EGA information, scan
// lines, palette loading, gray summing, cursor emulation, screen on/off) and AH=1Ah
// (display combination). What an EGA BIOS lacks returns with the registers unchanged.

#include "machine/vga/private/bios.h"

namespace machine::vga {

namespace {

constexpr uint8_t kAnswered = 0x12;  // AL after a supported AH=12h call

// Where AX=1130h points for each ROM font (BH=2 8x14, 3 8x8, 6 8x16).
constexpr uint16_t kRomFonts = 0x1000;

void SetFlagBit(State& state, uint32_t field, uint8_t bit, bool on) {
    const uint8_t value = BiosByte(state, field);
    SetBiosByte(state, field, static_cast<uint8_t>(on ? (value | bit) : (value & ~bit)));
}

}  // namespace

void CharacterSetService(State& state, platform::Registers& registers) {
    const uint8_t function = registers.al();
    // 0xh loads a font into the character generator; 1xh also recomputes the rows.
    const bool recalculate = (function & 0xF0) == 0x10;
    int height = 0;
    switch (function & 0x0F) {
        case 0x00: height = registers.bh(); break;  // user font, BH bytes per character
        case 0x01: height = 14; break;
        case 0x02: height = 8; break;
        case 0x04: height = state.IsEga() ? 0 : 16; break;
        default: break;
    }
    if (function == 0x30) {
        registers.cx = BiosWord(state, bda::kCharacterHeight);
        registers.set_dl(BiosByte(state, bda::kLastRow));
        registers.es = 0xC000;
        registers.bp = kRomFonts;
        return;
    }
    if (function >= 0x20 || height == 0) return;
    if (recalculate && state.display.format == Format::kText) SetCharacterHeight(state, height);
}

void AlternateSelectService(State& state, platform::Registers& registers) {
    const uint8_t function = registers.bl();
    if (function == 0x10) {
        // EGA information: BH colour (0) or monochrome (1) addressing, BL the memory size in
        // 64 KB steps less one, CH feature bits, CL the switch settings.
        registers.set_bh((state.misc_output & 1) ? 0 : 1);
        const uint32_t blocks = state.vram.size() / 0x10000;
        registers.set_bl(static_cast<uint8_t>(blocks >= 4 ? 3 : blocks - 1));
        registers.set_ch(0);
        registers.set_cl(BiosByte(state, bda::kEgaSwitches) & 0x0F);
        return;
    }
    if (state.IsEga()) return;
    const uint8_t choice = registers.al();
    switch (function) {
        case 0x30: {  // scan lines of the next text mode: 0 = 200, 1 = 350, 2 = 400
            if (choice > 2) return;
            uint8_t flags = BiosByte(state, bda::kVgaFlags) & 0x6F;
            if (choice == 0) flags |= 0x80;
            if (choice == 2) flags |= 0x10;
            SetBiosByte(state, bda::kVgaFlags, flags);
            break;
        }
        case 0x31: SetFlagBit(state, bda::kVgaFlags, 0x08, choice == 1); break;  // palette loading
        case 0x32: break;                                                      // CPU access on/off
        case 0x33: SetFlagBit(state, bda::kVgaFlags, 0x02, choice == 0); break;  // gray summing
        case 0x34: SetFlagBit(state, bda::kEgaInfo, 0x01, choice == 1); break;   // cursor emulation
        case 0x36:                                                             // screen off/on
            state.sequencer[1] = static_cast<uint8_t>((state.sequencer[1] & ~0x20) | (choice == 1 ? 0x20 : 0));
            break;
        default: return;
    }
    registers.set_al(kAnswered);
}

void DisplayCombinationService(State& state, platform::Registers& registers) {
    if (state.IsEga() || registers.al() > 1) return;
    if (registers.al() == 0) {
        // 08h: VGA with a colour monitor; 07h: VGA with a monochrome monitor.
        registers.set_bl(state.personality.monochrome ? 0x07 : 0x08);
        registers.set_bh(0x00);
    }
    registers.set_al(0x1A);
}

}  // namespace machine::vga
