// The Genoa family: SEQ 06h places the windows, bits 0-2 the read window and bits 3-5 the
// write window (bit 6, which the BIOS and the driver set, selects windows of 64 KB); CRTC
// 2Eh is an extended control register that keeps what is written. The chip has no
// identifier and no memory field: its boards carry 512 KB.

#include <array>

#include "machine/vga/private/chip_family.h"
#include "machine/vga/private/families.h"
#include "machine/vga/private/vendor_modes.h"

namespace machine::vga {

namespace {

constexpr uint8_t kSegment = 0x06;
constexpr uint8_t kWindowSize64Kb = 0x40;
constexpr uint8_t kControl = 0x2E;
constexpr uint32_t kWindow = 0x10000;

constexpr std::array kModes = {
    VendorMode{0x79, Format::kPlanar4, 800, 600}, VendorMode{0x5F, Format::kPlanar4, 1024, 768},
    VendorMode{0x5B, Format::kPacked8, 640, 350}, VendorMode{0x7E, Format::kPacked8, 640, 400},
    VendorMode{0x5C, Format::kPacked8, 640, 480}, VendorMode{0x5E, Format::kPacked8, 800, 600},
};

class Genoa final : public ChipFamily {
public:
    void Reset(State& state) const override {
        MarkPresent(state.sequencer, kSegment, kSegment);
        MarkPresent(state.crtc, kControl, kControl);
        state.sequencer[kSegment] = kWindowSize64Kb;
    }

    void RegisterWritten(State& state, RegisterGroup group, uint8_t index) const override {
        if (group == RegisterGroup::kSequencer && index == kSegment) UpdateWindow(state);
    }

    void UpdateWindow(State& state) const override {
        const uint8_t segment = state.sequencer[kSegment];
        state.read_window_base = Bits(segment, 0, 3) * kWindow;
        state.window_base = Bits(segment, 3, 3) * kWindow;
    }

    void ResetWindow(State& state) const override {
        state.sequencer[kSegment] = kWindowSize64Kb;
        UpdateWindow(state);
    }

    std::span<const VendorMode> Modes(const State&) const override { return kModes; }
};

}  // namespace

const ChipFamily& GenoaFamily() {
    static const Genoa family;
    return family;
}

}  // namespace machine::vga
