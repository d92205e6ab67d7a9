// The Tseng ET3000 and ET4000: the segment select at 3CDh with its read and write windows
// (three bits each on the ET3000, four on the ET4000, which takes it only after the Tseng
// key 03h to 3BFh, A0h to 3D8h), the overflow registers (ET4000: CRTC 33h the start
// address's high bits, 3Fh bit 7 the offset's bit 8), the BIOS modes of the family and the
// HiColor calls of the ET4000 with a HiColor or 24-bit DAC (10F1h tells the DAC, 10F0h sets
// a HiColor mode). The personality's chip id is what 10F1h reports: 0 none, 1 HiColor, 3 24-bit.

#include <array>

#include "machine/vga/private/chip_family.h"
#include "machine/vga/private/families.h"
#include "machine/vga/private/vendor_modes.h"

namespace machine::vga {

namespace {

constexpr uint16_t kSegmentSelect = 0x3CD;
constexpr uint32_t kWindow = 0x10000;
constexpr uint16_t kTsengSuccess = 0x0010;
constexpr uint8_t kTrueColourMode = 0x3E;
constexpr uint8_t kTrueColourDac = 3;

// The ET3000's modes, then those only the ET4000 has.
constexpr std::array kEt3000Modes = {
    VendorMode{0x29, Format::kPlanar4, 800, 600},  VendorMode{0x37, Format::kPlanar4, 1024, 768},
    VendorMode{0x2D, Format::kPacked8, 640, 350},  VendorMode{0x2E, Format::kPacked8, 640, 480},
    VendorMode{0x30, Format::kPacked8, 800, 600},
};
constexpr std::array kEt4000Modes = {
    VendorMode{0x3D, Format::kPlanar4, 1280, 1024}, VendorMode{0x2F, Format::kPacked8, 640, 400},
    VendorMode{0x38, Format::kPacked8, 1024, 768},
};
// With the 24-bit DAC: 640 x 480 in 24 bits, lines of 2048 bytes.
constexpr VendorMode kTrueColour{kTrueColourMode, Format::kDirect24, 640, 480, 2048};
// The HiColor modes 10F0h sets, by the number of the 256-colour mode of their size.
constexpr std::array kHiColorModes = {
    VendorMode{0x2E, Format::kDirect15, 640, 480},
    VendorMode{0x30, Format::kDirect15, 800, 600},
};

bool IsEt4000(const State& state) { return state.personality.family == Family::kEt4000; }

class Tseng final : public ChipFamily {
public:
    void Reset(State& state) const override {
        if (IsEt4000(state)) {
            MarkPresent(state.crtc, 0x33, 0x33);  // extended start address
            MarkPresent(state.crtc, 0x35, 0x35);  // overflow high
            MarkPresent(state.crtc, 0x3F, 0x3F);  // horizontal overflow, offset bit 8
        } else {
            MarkPresent(state.crtc, 0x25, 0x25);  // overflow high
        }
    }

    bool ReadPort(State& state, uint16_t port, uint8_t& value) const override {
        if (port != kSegmentSelect) return false;
        value = state.FamilyPort(kSegmentSelect);
        return true;
    }

    bool WritePort(State& state, uint16_t port, uint8_t value) const override {
        if (port == kSegmentSelect) {
            // The ET3000 keeps seven bits; the ET4000 takes a window only once the key is given.
            if (!IsEt4000(state)) {
                state.FamilyPort(kSegmentSelect) = value & 0x7F;
            } else if (state.key_stage == 2) {
                state.FamilyPort(kSegmentSelect) = value;
            }
            UpdateWindow(state);
            return true;
        }
        if (!IsEt4000(state) || (port != 0x3BF && port != 0x3D8)) return false;
        if (port == 0x3BF) state.key_stage = value == 0x03 ? 1 : 0;
        if (port == 0x3D8) state.key_stage = (state.key_stage >= 1 && value == 0xA0) ? 2 : 0;
        return true;
    }

    void UpdateWindow(State& state) const override {
        const uint8_t segment = state.FamilyPort(kSegmentSelect);
        if (IsEt4000(state)) {  // bits 0-3 the write window, 4-7 the read window
            state.window_base = Bits(segment, 0, 4) * kWindow;
            state.read_window_base = Bits(segment, 4, 4) * kWindow;
        } else {  // bits 0-2 the write window, 3-5 the read window
            state.window_base = Bits(segment, 0, 3) * kWindow;
            state.read_window_base = Bits(segment, 3, 3) * kWindow;
        }
    }

    void ResetWindow(State& state) const override {
        state.FamilyPort(kSegmentSelect) = 0;
        UpdateWindow(state);
    }

    Overflow DisplayOverflow(const State& state) const override {
        if (!IsEt4000(state)) return {};
        return {0, static_cast<int>(Bits(state.crtc[0x3F], 7, 1)), Bits(state.crtc[0x33], 0, 2)};
    }

    void ProgramDisplay(State& state, int character_clocks, int offset, Format format) const override {
        if (IsEt4000(state)) {
            state.crtc[0x33] = 0;
            state.crtc[0x3F] = static_cast<uint8_t>((state.crtc[0x3F] & 0x7F) | (Bits(offset, 8, 1) << 7));
        }
        ChipFamily::ProgramDisplay(state, character_clocks, offset, format);
    }

    bool SetMode(State& state, uint8_t mode, bool clear_memory) const override {
        if (mode == kTrueColourMode && state.personality.chip_id == kTrueColourDac) {
            return SetVendorMode(state, std::span(&kTrueColour, 1), mode, clear_memory);
        }
        return SetVendorMode(state, kEt3000Modes, mode, clear_memory) ||
               (IsEt4000(state) && SetVendorMode(state, kEt4000Modes, mode, clear_memory));
    }

    bool Service(State& state, platform::Registers& registers) const override {
        if (!IsEt4000(state) || state.personality.chip_id == 0) return false;
        if (registers.ax == 0x10F1) {  // the DAC type
            registers.ax = kTsengSuccess;
            registers.bx = static_cast<uint16_t>((registers.bx & 0xFF00) | state.personality.chip_id);
            return true;
        }
        if (registers.ax != 0x10F0) return false;
        // AX stays as it was for a mode that is not one of them or does not fit.
        const VendorMode* entry = nullptr;
        for (const VendorMode& mode : kHiColorModes) {
            if (mode.mode == registers.bl()) entry = &mode;
        }
        if (registers.bl() == kTrueColourMode && state.personality.chip_id == kTrueColourDac) entry = &kTrueColour;
        if (entry == nullptr || !VendorModeFits(state, *entry)) return true;
        ProgramVendorMode(state, *entry, static_cast<uint16_t>(0x100 | registers.bl()), true);
        registers.ax = kTsengSuccess;
        return true;
    }
};

}  // namespace

const ChipFamily& TsengFamily() {
    static const Tseng family;
    return family;
}

}  // namespace machine::vga
