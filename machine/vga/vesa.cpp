// The VESA BIOS extension (interrupt 10h AH=4Fh): controller information, mode information,
// mode set and query, and window control, which positions the window by writing the
// adapter's window registers through the bus as a real BIOS would.

#include <algorithm>
#include <array>
#include <cstring>

#include "machine/machine.h"
#include "machine/vga/private/bios.h"
#include "machine/vga/private/chip_family.h"
#include "machine/vga/private/vesa_modes.h"

namespace machine::vga {

namespace {

constexpr uint16_t kSuccess = 0x004F;
constexpr uint16_t kFailed = 0x014F;
constexpr uint32_t kInformationBytes = 256;

constexpr std::array kModes = {
    VesaMode{0x100, 640, 400, 8},    VesaMode{0x101, 640, 480, 8},    VesaMode{0x102, 800, 600, 4},
    VesaMode{0x103, 800, 600, 8},    VesaMode{0x104, 1024, 768, 4},   VesaMode{0x105, 1024, 768, 8},
    VesaMode{0x106, 1280, 1024, 4},  VesaMode{0x107, 1280, 1024, 8},  VesaMode{0x10D, 320, 200, 15},
    VesaMode{0x10E, 320, 200, 16},   VesaMode{0x10F, 320, 200, 24},   VesaMode{0x110, 640, 480, 15},
    VesaMode{0x111, 640, 480, 16},   VesaMode{0x112, 640, 480, 24},   VesaMode{0x113, 800, 600, 15},
    VesaMode{0x114, 800, 600, 16},   VesaMode{0x115, 800, 600, 24},   VesaMode{0x116, 1024, 768, 15},
    VesaMode{0x117, 1024, 768, 16},  VesaMode{0x118, 1024, 768, 24},  VesaMode{0x119, 1280, 1024, 15},
    VesaMode{0x11A, 1280, 1024, 16}, VesaMode{0x11B, 1280, 1024, 24},
};

void PutWord(uint8_t* block, int offset, uint16_t value) {
    block[offset] = static_cast<uint8_t>(value);
    block[offset + 1] = static_cast<uint8_t>(value >> 8);
}

void PutFar(uint8_t* block, int offset, uint16_t segment, uint16_t address) {
    PutWord(block, offset, address);
    PutWord(block, offset + 2, segment);
}

Format FormatOf(const State& state, const VesaMode& mode) {
    switch (mode.colour_bits) {
        case 4: return Format::kPlanar4;
        case 8: return Format::kPacked8;
        case 15: return Format::kDirect15;
        case 16: return Format::kDirect16;
        default: return StorageBits(state, mode) == 32 ? Format::kDirect32 : Format::kDirect24;
    }
}

void ControllerInformation(State& state, platform::Registers& registers) {
    uint8_t* block = GuestBytes(state, registers.es, registers.di, kInformationBytes);
    if (block == nullptr) {
        registers.ax = kFailed;
        return;
    }
    std::memset(block, 0, kInformationBytes);
    std::memcpy(block, "VESA", 4);                                 // signature
    PutWord(block, 4, state.personality.vbe_version);              // version
    PutFar(block, 6, 0xC000, kRomOemName);                         // OEM name
    // capabilities (10-13): a 6-bit DAC, VGA compatible: all zero
    PutFar(block, 14, 0xC000, kRomVesaModes);                      // mode list
    PutWord(block, 18, static_cast<uint16_t>(state.vram.size() / 0x10000));  // memory, 64 KB units
    if (state.personality.vbe_version >= 0x0200) {
        PutWord(block, 20, 0x0130);                                // OEM software revision
        PutFar(block, 22, 0xC000, kRomVendorName);                 // vendor name
        PutFar(block, 26, 0xC000, kRomProductName);                // product name
        PutFar(block, 30, 0xC000, kRomProductRevision);            // product revision
    }
    registers.ax = kSuccess;
}

void ModeInformation(State& state, platform::Registers& registers) {
    const VesaMode* mode = FindVesaMode(state, registers.cx & 0x3FFF);
    uint8_t* block = GuestBytes(state, registers.es, registers.di, kInformationBytes);
    if (mode == nullptr || block == nullptr) {
        registers.ax = kFailed;
        return;
    }
    std::memset(block, 0, kInformationBytes);
    const int bits = StorageBits(state, *mode);
    const int pitch = BytesPerScanLine(state, *mode);
    // Attributes: bit 0 supported by the hardware (the mode fits the memory), bit 1 the
    // optional fields below are given, bit 3 colour, bit 4 graphics.
    const uint16_t attributes = static_cast<uint16_t>((VesaModeFits(state, *mode) ? 0x01 : 0) | 0x1A);
    PutWord(block, 0, attributes);                                  // mode attributes
    block[2] = 0x07;                                                // window A: exists, readable, writable
    block[3] = 0x00;                                                // window B: none
    PutWord(block, 4, state.personality.granularity_kb);            // window granularity, KB
    PutWord(block, 6, 64);                                          // window size, KB
    PutWord(block, 8, 0xA000);                                      // window A segment
    PutWord(block, 10, 0x0000);                                     // window B segment
    PutFar(block, 12, 0, 0);                                        // window function: use 4F05h
    PutWord(block, 16, static_cast<uint16_t>(pitch));               // bytes per scan line
    PutWord(block, 18, mode->width);                                // width
    PutWord(block, 20, mode->height);                               // height
    block[22] = 8;                                                  // character width
    block[23] = 16;                                                 // character height
    block[24] = mode->colour_bits == 4 ? 4 : 1;                     // memory planes
    block[25] = static_cast<uint8_t>(bits);                         // bits per pixel
    block[26] = 1;                                                  // banks
    block[27] = mode->colour_bits == 4 ? 3 : mode->colour_bits == 8 ? 4 : 6;  // memory model
    block[28] = 0;                                                  // bank size
    const uint32_t page_bytes = uint32_t(pitch) * mode->height * (mode->colour_bits == 4 ? 4 : 1);
    const uint64_t pages = state.vram.size() / page_bytes;
    block[29] = static_cast<uint8_t>(std::min<uint64_t>(255, pages > 0 ? pages - 1 : 0));  // image pages
    block[30] = 1;                                                  // reserved
    if (mode->colour_bits > 8) {
        // Direct colour: size and position of red, green, blue and the reserved bits.
        const int green_bits = mode->colour_bits == 16 ? 6 : mode->colour_bits == 15 ? 5 : 8;
        const int blue_bits = mode->colour_bits >= 24 ? 8 : 5;
        const int red_bits = blue_bits;
        block[31] = static_cast<uint8_t>(red_bits);
        block[32] = static_cast<uint8_t>(blue_bits + green_bits);
        block[33] = static_cast<uint8_t>(green_bits);
        block[34] = static_cast<uint8_t>(blue_bits);
        block[35] = static_cast<uint8_t>(blue_bits);
        block[36] = 0;
        const int used = red_bits + green_bits + blue_bits;
        block[37] = static_cast<uint8_t>((bits + 7) / 8 * 8 - used);
        block[38] = static_cast<uint8_t>(used);
    }
    registers.ax = kSuccess;
}

void SetVesaMode(State& state, platform::Registers& registers) {
    const uint16_t number = registers.bx & 0x3FFF;
    const bool clear_memory = !(registers.bx & 0x8000);
    if (registers.bx & 0x4000) {  // a linear frame buffer: this adapter has windows only
        registers.ax = kFailed;
        return;
    }
    if (number < 0x100) {
        registers.ax = SetBiosMode(state, static_cast<uint8_t>(number), clear_memory) ? kSuccess : kFailed;
        return;
    }
    const VesaMode* mode = FindVesaMode(state, number);
    // A mode the machine's settings name as refused fails here although 4F01h calls it supported.
    if (mode == nullptr || !VesaModeFits(state, *mode) || number == state.machine.settings.refused_vesa_mode) {
        registers.ax = kFailed;
        return;
    }
    const Format format = FormatOf(state, *mode);
    const int scan_lines = mode->height == 200 ? 400 : mode->height;
    ProgramGraphicsMode(state,
                        {number, format, mode->width, mode->height, BytesPerScanLine(state, *mode),
                         scan_lines, 16},
                        clear_memory);
    state.vesa_mode = number;
    registers.ax = kSuccess;
}

void WindowControl(State& state, platform::Registers& registers) {
    // Window A only; window B does not exist on this adapter.
    if (registers.bl() != 0) {
        registers.ax = kFailed;
        return;
    }
    const ChipFamily& family = FamilyOf(state);
    if (registers.bh() == 1) {  // get the position
        registers.dx = family.VesaWindow(state);
        registers.ax = kSuccess;
        return;
    }
    if (registers.bh() != 0 ||
        uint64_t{registers.dx} * state.personality.granularity_kb * 1024 >= state.vram.size()) {
        registers.ax = kFailed;
        return;
    }
    family.SetVesaWindow(state, registers.dx);
    registers.ax = kSuccess;
}

}  // namespace

std::span<const VesaMode> StandardVesaModes() { return kModes; }

const VesaMode* FindVesaMode(const State& state, uint16_t number) {
    for (const VesaMode& mode : FamilyOf(state).VesaModes()) {
        if (mode.number == number) return &mode;
    }
    return nullptr;
}

int StorageBits(const State& state, const VesaMode& mode) {
    if (mode.storage_bits != 0) return mode.storage_bits;
    return mode.colour_bits == 24 ? state.personality.true_colour_bits : mode.colour_bits;
}

int BytesPerScanLine(const State& state, const VesaMode& mode) {
    if (mode.pitch != 0) return mode.pitch;
    if (mode.colour_bits == 4) return mode.width / 8;
    return mode.width * ((StorageBits(state, mode) + 7) / 8);
}

bool VesaModeFits(const State& state, const VesaMode& mode) {
    const uint64_t planes = mode.colour_bits == 4 ? 4 : 1;
    return uint64_t(BytesPerScanLine(state, mode)) * mode.height * planes <= state.vram.size();
}

void VesaService(State& state, platform::Registers& registers) {
    if (state.personality.vbe_version == 0) return;  // no extension: AX comes back unchanged
    switch (registers.al()) {
        case 0x00: ControllerInformation(state, registers); break;
        case 0x01: ModeInformation(state, registers); break;
        case 0x02: SetVesaMode(state, registers); break;
        case 0x03:
            registers.bx = state.vesa_mode != 0 ? state.vesa_mode : BiosByte(state, bda::kMode);
            registers.ax = kSuccess;
            break;
        case 0x05: WindowControl(state, registers); break;
        case 0x08:  // DAC width: always 6 bits
            registers.set_bh(6);
            registers.ax = registers.bl() <= 1 ? kSuccess : kFailed;
            break;
        default: break;
    }
}

}  // namespace machine::vga
