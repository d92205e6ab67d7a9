// The adapter with the standard VESA BIOS: its window position registers (sequencer 1Ch
// and 1Dh, in units of the window granularity), which 4F05h writes, and its display
// overflow and pixel format registers (CRTC 1Ah and 1Bh).

#include "machine/vga/private/chip_family.h"
#include "machine/vga/private/families.h"
#include "machine/vga/private/scan_out.h"

namespace machine::vga {

namespace {

class Vesa final : public ChipFamily {
public:
    void Reset(State& state) const override {
        MarkPresent(state.sequencer, kWindowPositionLow, kWindowPositionLow + 1);
        MarkPresent(state.crtc, kVesaOverflow, kVesaPixelFormat);
    }

    void RegisterWritten(State& state, RegisterGroup group, uint8_t index) const override {
        if (group == RegisterGroup::kSequencer && (index == kWindowPositionLow || index == kWindowPositionLow + 1)) {
            UpdateWindow(state);
        }
    }

    void UpdateWindow(State& state) const override {
        state.window_base = Position(state) * state.personality.granularity_kb * 1024u;
        state.read_window_base = state.window_base;
    }

    void ResetWindow(State& state) const override {
        state.sequencer[kWindowPositionLow] = 0;
        state.sequencer[kWindowPositionLow + 1] = 0;
        UpdateWindow(state);
    }

    Overflow DisplayOverflow(const State& state) const override {
        const uint8_t bits = state.crtc[kVesaOverflow];
        return {static_cast<int>(Bits(bits, 0, 1)), static_cast<int>(Bits(bits, 1, 2)), Bits(bits, 4, 3)};
    }

    Format PackedFormat(const State& state) const override {
        const uint8_t code = state.crtc[kVesaPixelFormat] & 0x07;
        for (const Format format : {Format::kDirect15, Format::kDirect16, Format::kDirect24, Format::kDirect32}) {
            if (code != 0 && VesaPixelFormatCode(format) == code) return format;
        }
        return Format::kPacked8;
    }

    void ProgramDisplay(State& state, int character_clocks, int offset, Format format) const override {
        state.crtc[kVesaOverflow] =
            static_cast<uint8_t>(((character_clocks - 1) >> 8 & 0x01) | ((offset >> 8 & 0x03) << 1));
        state.crtc[kVesaPixelFormat] = VesaPixelFormatCode(format);
    }

    void SetVesaWindow(State& state, uint16_t position) const override {
        WriteIndexed(state, 0x3C4, kWindowPositionLow, static_cast<uint8_t>(position));
        WriteIndexed(state, 0x3C4, kWindowPositionLow + 1, static_cast<uint8_t>(position >> 8));
    }

    uint16_t VesaWindow(State& state) const override {
        return static_cast<uint16_t>(ReadIndexed(state, 0x3C4, kWindowPositionLow) |
                                     ReadIndexed(state, 0x3C4, kWindowPositionLow + 1) << 8);
    }

private:
    static uint32_t Position(const State& state) {
        return state.sequencer[kWindowPositionLow] | (state.sequencer[kWindowPositionLow + 1] << 8);
    }
};

}  // namespace

const ChipFamily& VesaFamily() {
    static const Vesa family;
    return family;
}

}  // namespace machine::vga
