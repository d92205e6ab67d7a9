// The Tseng families' own BIOS modes, and the HiColor BIOS calls of the ET4000 with a HiColor
// or 24-bit DAC. Each mode is programmed through the registers, the family's overflow and
// the DAC's command register included, as the renderer reads them.

#include "machine/vga/private/tseng.h"

#include <array>

#include "machine/vga/private/bios.h"

namespace machine::vga {

namespace {

struct TsengMode {
    uint8_t mode;
    Format format;
    int width;
    int height;
    bool et4000_only;
};

constexpr std::array kModes = {
    TsengMode{0x29, Format::kPlanar4, 800, 600, false},   TsengMode{0x37, Format::kPlanar4, 1024, 768, false},
    TsengMode{0x3D, Format::kPlanar4, 1280, 1024, true},  TsengMode{0x2D, Format::kPacked8, 640, 350, false},
    TsengMode{0x2F, Format::kPacked8, 640, 400, true},    TsengMode{0x2E, Format::kPacked8, 640, 480, false},
    TsengMode{0x30, Format::kPacked8, 800, 600, false},   TsengMode{0x38, Format::kPacked8, 1024, 768, true},
};

bool Fits(const State& state, Format format, int width, int height, int pitch) {
    const uint64_t bytes = format == Format::kPlanar4 ? uint64_t(width / 8) * height * 4 : uint64_t(pitch) * height;
    return bytes <= state.vram.size();
}

void Program(State& state, uint16_t mode, Format format, int width, int height, int pitch, bool clear_memory) {
    ProgramGraphicsMode(state, {mode, format, width, height, pitch, height, 16}, clear_memory);
}

constexpr uint16_t kTsengSuccess = 0x0010;
constexpr uint8_t kTrueColourMode = 0x3E;

}  // namespace

bool IsTsengFamily(const State& state) {
    return state.personality.family == Family::kEt3000 || state.personality.family == Family::kEt4000;
}

bool SetTsengMode(State& state, uint8_t mode, bool clear_memory) {
    if (!IsTsengFamily(state)) return false;
    if (mode == kTrueColourMode && state.personality.tseng_dac == 3) {
        // With the 24-bit DAC: 640 x 480 in 24 bits, lines of 2048 bytes.
        Program(state, mode, Format::kDirect24, 640, 480, 2048, clear_memory);
        state.vesa_mode = 0;
        return true;
    }
    for (const TsengMode& entry : kModes) {
        if (entry.mode != mode || (entry.et4000_only && state.personality.family != Family::kEt4000)) continue;
        const int pitch = entry.format == Format::kPlanar4 ? entry.width / 8 : entry.width;
        if (!Fits(state, entry.format, entry.width, entry.height, pitch)) return false;
        Program(state, mode, entry.format, entry.width, entry.height, pitch, clear_memory);
        state.vesa_mode = 0;
        return true;
    }
    return false;
}

bool TsengPaletteService(State& state, platform::Registers& registers) {
    if (state.personality.family != Family::kEt4000 || state.personality.tseng_dac == 0) return false;
    if (registers.ax == 0x10F1) {  // the DAC type
        registers.ax = kTsengSuccess;
        registers.bx = static_cast<uint16_t>((registers.bx & 0xFF00) | state.personality.tseng_dac);
        return true;
    }
    if (registers.ax != 0x10F0) return false;
    // A HiColor mode by the number of the 256-colour mode of its size: 15 bits a pixel, or
    // with a 24-bit DAC also 3Eh, 640 x 480 in 24 bits with lines of 2048 bytes.
    const bool true_colour_dac = state.personality.tseng_dac == 3;
    Format format = Format::kDirect15;
    int width = 0, height = 0, pitch = 0;
    switch (registers.bl()) {
        case 0x2E: width = 640, height = 480, pitch = 1280; break;
        case 0x30: width = 800, height = 600, pitch = 1600; break;
        case kTrueColourMode:
            if (!true_colour_dac) return true;
            format = Format::kDirect24, width = 640, height = 480, pitch = 2048;
            break;
        default: return true;  // not a HiColor mode: AX stays as it was
    }
    if (!Fits(state, format, width, height, pitch)) return true;
    Program(state, static_cast<uint16_t>(0x100 | registers.bl()), format, width, height, pitch, true);
    registers.ax = kTsengSuccess;
    return true;
}

}  // namespace machine::vga
