/*
 * Classifies the adapter by asking the video BIOS. The display-combination call (AX=1A00h) is
 * tried first: AL=1Ah means it is supported, and BL then names the active display. Without it, a
 * VGA-only subfunction and the EGA information call decide.
 */
#include "shell/bios_adapter_class.h"

#include "platform/interrupts.h"

namespace {

constexpr uint16_t kNoAdapter = 0;
constexpr uint16_t kEga = 2;
constexpr uint16_t kVga = 3;

platform::Registers VideoBios(uint16_t ax, uint16_t bx) {
    platform::Registers registers;
    registers.ax = ax;
    registers.bx = bx;
    platform::Interrupt(0x10, registers);
    return registers;
}

BiosAdapterClass Ega() {
    // EGA information: BL bits 0-2 give the memory in 64 KB steps.
    const platform::Registers info = VideoBios(0x1200, 0x0010);
    // Example: BL bits 0-2 of 3 give 64 * (3 + 1) = 256 KB.
    return {kEga, "2 (EGA-Card)         ", static_cast<uint16_t>(64 * ((info.bl() & 7) + 1))};
}

BiosAdapterClass Vga() { return {kVga, "3 (Standard VGA-card)", 256}; }

BiosAdapterClass None() { return {kNoAdapter, "", 256}; }

}  // namespace

BiosAdapterClass ClassifyAdapterFromBios() {
    const platform::Registers combination = VideoBios(0x1A00, 0);
    if (combination.al() == 0x1A) {
        const uint8_t display = combination.bl();
        // Display codes 0-2 are none, MDA and CGA, which count as no usable adapter.
        if (display < 3) return None();
        if (display <= 5) return Ega();
        return Vga();  // MCGA, and the displays a VGA-class adapter drives
    }
    if (VideoBios(0x1200, 0x0034).al() == 0x12) return Vga();  // VGA cursor emulation answers
    // BL still 10h after the EGA information call means no EGA answered it.
    if (VideoBios(0x1200, 0x0010).bl() == 0x10) return None();
    return Ega();
}
