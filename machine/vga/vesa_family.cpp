// The adapter with the standard VESA BIOS: its window position registers (sequencer 1Ch
// and 1Dh, in units of the window granularity), which 4F05h writes, and its display
// overflow and pixel format registers (CRTC 1Ah and 1Bh).

#include "machine/vga/private/chip_family.h"
#include "machine/vga/private/families.h"

namespace machine::vga {

namespace {

// Sequencer index of the window position's low byte (high byte at the next index).
constexpr uint8_t kWindowPositionLow = 0x1C;
// CRT controller indices of the display registers.
constexpr uint8_t kVesaOverflow = 0x1A;
constexpr uint8_t kVesaPixelFormat = 0x1B;
// CRTC 1Ah: bit 0 display end bit 8, 1-2 offset bits 8-9, 4-6 start bits 16-18.
constexpr OverflowLayout kOverflowLayout{2, 4, 3};
// CRTC 1Bh: 0 palette or planar, 1 15-bit, 2 16-bit, 3 24-bit, 4 32-bit.
constexpr FormatCode kPixelFormats[] = {
    {Format::kDirect15, 1},
    {Format::kDirect16, 2},
    {Format::kDirect24, 3},
    {Format::kDirect32, 4},
};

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
        return DecodeOverflow(state.crtc[kVesaOverflow], kOverflowLayout);
    }

    Format PackedFormat(const State& state) const override {
        return FormatOfCode(kPixelFormats, state.crtc[kVesaPixelFormat] & 0x07);
    }

    void ProgramDisplay(State& state, int character_clocks, int offset, Format format) const override {
        state.crtc[kVesaOverflow] = EncodeOverflow(character_clocks, offset, kOverflowLayout);
        state.crtc[kVesaPixelFormat] = CodeOfFormat(kPixelFormats, format);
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
