// The Ahead A and B: GC 0Fh opens the extended graphics registers when 20h is written to it,
// and then reads back 20h on the A, 21h on the B (the personality's chip id, 0 or 1, is that
// low bit); any other value closes them, and GC 0Fh reads 0. The window: on the B, GC 0Dh
// holds the write window in bits 0-3 and the read window in bits 4-7; on the A one window
// for both, its bit 0 in the miscellaneous output's bit 5 and bits 1-3 in bits 0-2 of GC 0Dh.

#include <array>

#include "machine/vga/private/chip_family.h"
#include "machine/vga/private/families.h"
#include "machine/vga/private/vendor_modes.h"

namespace machine::vga {

namespace {

constexpr uint8_t kEnable = 0x0F;
constexpr uint8_t kOpen = 0x20;
constexpr uint8_t kFirstExtended = 0x0C;
constexpr uint8_t kBank = 0x0D;
constexpr uint8_t kMiscBank = 0x20;
constexpr uint32_t kWindow = 0x10000;

constexpr std::array kModes = {
    VendorMode{0x71, Format::kPlanar4, 800, 600},  VendorMode{0x74, Format::kPlanar4, 1024, 768},
    VendorMode{0x60, Format::kPacked8, 640, 400},  VendorMode{0x61, Format::kPacked8, 640, 480},
    VendorMode{0x62, Format::kPacked8, 800, 600},  VendorMode{0x63, Format::kPacked8, 1024, 768},
};

bool IsAheadB(const State& state) { return state.personality.chip_id != 0; }
bool ExtensionsOpen(const State& state) { return state.graphics[kEnable] == kOpen; }
bool IsExtended(uint8_t index) { return index >= kFirstExtended && index < kEnable; }

class Ahead final : public ChipFamily {
public:
    void Reset(State& state) const override { MarkPresent(state.graphics, kFirstExtended, kEnable); }

    bool ReadRegister(State& state, RegisterGroup group, uint8_t index, uint8_t& value) const override {
        if (group != RegisterGroup::kGraphics) return false;
        if (index == kEnable) {
            value = ExtensionsOpen(state) ? static_cast<uint8_t>(kOpen | state.personality.chip_id) : 0;
            return true;
        }
        if (!IsExtended(index) || ExtensionsOpen(state)) return false;
        value = 0;
        return true;
    }

    bool WriteRegister(State& state, RegisterGroup group, uint8_t index, uint8_t) const override {
        // Closed: the write is lost.
        return group == RegisterGroup::kGraphics && IsExtended(index) && !ExtensionsOpen(state);
    }

    void RegisterWritten(State& state, RegisterGroup group, uint8_t index) const override {
        if (group == RegisterGroup::kGraphics && index == kBank) UpdateWindow(state);
    }

    void MiscOutputWritten(State& state) const override {
        if (!IsAheadB(state)) UpdateWindow(state);
    }

    void UpdateWindow(State& state) const override {
        const uint8_t bank = state.graphics[kBank];
        if (IsAheadB(state)) {
            state.window_base = WindowOf(state, Bits(bank, 0, 4), kWindow, false);
            state.read_window_base = WindowOf(state, Bits(bank, 4, 4), kWindow, false);
            return;
        }
        const uint32_t window = Bits(state.misc_output, 5, 1) | (Bits(bank, 0, 3) << 1);
        state.window_base = WindowOf(state, window, kWindow, false);
        state.read_window_base = state.window_base;
    }

    void ResetWindow(State& state) const override {
        state.graphics[kBank] &= IsAheadB(state) ? 0x00 : 0xF8;
        if (!IsAheadB(state)) state.misc_output &= static_cast<uint8_t>(~kMiscBank);
        UpdateWindow(state);
    }

    std::span<const VendorMode> Modes(const State&) const override { return kModes; }
};

}  // namespace

const ChipFamily& AheadFamily() {
    static const Ahead family;
    return family;
}

}  // namespace machine::vga
