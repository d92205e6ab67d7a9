// Interrupt 10h: the dispatcher, the BIOS data area and the cursor and page services.

#include "machine/vga/private/bios.h"

#include "machine/vga/private/chip_family.h"

#include "machine/front/front_end.h"
#include "machine/machine.h"
#include "machine/memory.h"

namespace machine::vga {

namespace {

// Cursor location register value (in characters from the start of video memory) of the
// cursor of `page`.
void ProgramCursorLocation(State& state, uint8_t page) {
    const uint16_t position = BiosWord(state, bda::kCursorPositions + 2u * page);
    const int column = position & 0xFF;
    const int row = position >> 8;
    const uint32_t page_start = BiosWord(state, bda::kPageSize) * uint32_t{page} / 2;
    const uint32_t location = page_start + static_cast<uint32_t>(row * BiosWord(state, bda::kColumns) + column);
    state.crtc[0x0E] = static_cast<uint8_t>(location >> 8);
    state.crtc[0x0F] = static_cast<uint8_t>(location);
}

void SetCursorPosition(State& state, platform::Registers& registers) {
    const uint8_t page = registers.bh() & 7;
    SetBiosWord(state, bda::kCursorPositions + 2u * page, registers.dx);
    if (page == BiosByte(state, bda::kActivePage)) ProgramCursorLocation(state, page);
}

void GetCursorPosition(State& state, platform::Registers& registers) {
    registers.dx = BiosWord(state, bda::kCursorPositions + 2u * (registers.bh() & 7));
    registers.cx = BiosWord(state, bda::kCursorShape);
}

void SelectPage(State& state, platform::Registers& registers) {
    const uint8_t page = registers.al() & 7;
    const uint16_t page_offset = static_cast<uint16_t>(BiosWord(state, bda::kPageSize) * page);
    SetBiosByte(state, bda::kActivePage, page);
    SetBiosWord(state, bda::kPageOffset, page_offset);
    // The start address counts characters (words) in text modes and bytes in graphics.
    const uint16_t start = state.display.format == Format::kText ? page_offset / 2 : page_offset;
    state.crtc[0x0C] = static_cast<uint8_t>(start >> 8);
    state.crtc[0x0D] = static_cast<uint8_t>(start);
    ProgramCursorLocation(state, page);
}

void GetMode(State& state, platform::Registers& registers) {
    const uint8_t no_clear = BiosByte(state, bda::kEgaInfo) & 0x80;
    registers.set_al(static_cast<uint8_t>(BiosByte(state, bda::kMode) | no_clear));
    registers.set_ah(static_cast<uint8_t>(BiosWord(state, bda::kColumns)));
    registers.set_bh(BiosByte(state, bda::kActivePage));
}

}  // namespace

uint8_t BiosByte(const State& state, uint32_t linear) { return state.machine.memory->Byte(linear); }
uint16_t BiosWord(const State& state, uint32_t linear) { return state.machine.memory->Word(linear); }
void SetBiosByte(State& state, uint32_t linear, uint8_t value) {
    state.machine.memory->SetByte(linear, value);
}
void SetBiosWord(State& state, uint32_t linear, uint16_t value) {
    state.machine.memory->SetWord(linear, value);
}

uint8_t* GuestBytes(State& state, uint16_t segment, uint16_t offset, uint32_t length) {
    return state.machine.memory->Pointer((uint32_t{segment} << 4) + offset, length);
}

void InitialiseBios(State& state) {
    // VGA flags: bit 0 VGA active, bit 2 monochrome monitor, bits 7/4 the text scan lines
    // (00 350, 01 400), bit 6 display switching. A monochrome monitor shows mode 7 in 350
    // lines; an EGA or a monochrome display adapter has no such byte.
    uint8_t flags = state.personality.monochrome ? 0x45 : 0x51;
    if (state.IsEga() || state.IsMda()) flags = 0x00;
    SetBiosByte(state, bda::kVgaFlags, flags);
    SetBiosByte(state, bda::kEgaSwitches, state.personality.monochrome ? 0x0B : 0x09);
    SetBiosByte(state, bda::kDisplayCode, 0x0B);
    SetBiosMode(state, state.personality.monochrome ? 7 : 3, true);
}

void VideoBiosService(State& state, platform::Registers& registers) {
    state.Touch();
    const uint16_t function = registers.ax;
    // The monochrome display adapter's BIOS has the original services only.
    if (state.IsMda() && registers.ah() > 0x0F) return;
    const uint16_t mode_before = state.display.mode;
    if (FamilyOf(state).Service(state, registers)) {
        // A vendor call that switched the mode is an idle point as AH=00h is.
        if (state.display.mode != mode_before && state.machine.front) state.machine.front->Idle();
        return;
    }
    switch (registers.ah()) {
        case 0x00: SetBiosMode(state, registers.al() & 0x7F, !(registers.al() & 0x80)); break;
        case 0x01: SetCursorShape(state, registers.ch(), registers.cl()); break;
        case 0x02: SetCursorPosition(state, registers); break;
        case 0x03: GetCursorPosition(state, registers); break;
        case 0x05: SelectPage(state, registers); break;
        case 0x0F: GetMode(state, registers); break;
        case 0x10: PaletteService(state, registers); break;
        case 0x11: CharacterSetService(state, registers); break;
        case 0x12: AlternateSelectService(state, registers); break;
        case 0x1A: DisplayCombinationService(state, registers); break;
        case 0x4F: VesaService(state, registers); break;
        default: break;  // not a service of this BIOS: registers come back unchanged
    }
    // A mode switch is one of the machine's idle points: the front end may show it.
    const bool mode_switch = (function >> 8) == 0x00 || function == 0x4F02;
    if (mode_switch && state.machine.front) state.machine.front->Idle();
}

}  // namespace machine::vga
