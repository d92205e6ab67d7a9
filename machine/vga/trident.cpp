// The Trident family: SEQ 0Bh holds the chip's version and switches between its two sets
// of extended registers (a write selects the old set, a read the new one); SEQ 0Dh and 0Eh
// are different registers in each set. In the new set SEQ 0Eh bits 0-3 are the window, with
// bit 1 inverted as written. CRTC 1Fh bits 0-1 tell the memory (256 KB a step). The 15- and
// 16-bit modes are drawn through a HiColor DAC. The personality's chip id is the version.

#include <algorithm>
#include <array>

#include "machine/vga/private/chip_family.h"
#include "machine/vga/private/families.h"
#include "machine/vga/private/vendor_modes.h"

namespace machine::vga {

namespace {

constexpr uint8_t kVersion = 0x0B;
constexpr uint8_t kModeControl2 = 0x0D;
constexpr uint8_t kModeControl1 = 0x0E;  // new set: the window, bit 1 inverted
constexpr uint8_t kBankInversion = 0x02;
constexpr uint8_t kMemoryConfiguration = 0x1F;
constexpr uint32_t kWindow = 0x10000;

constexpr std::array kModes = {
    VendorMode{0x5B, Format::kPlanar4, 800, 600},   VendorMode{0x5F, Format::kPlanar4, 1024, 768},
    VendorMode{0x5C, Format::kPacked8, 640, 400},   VendorMode{0x5D, Format::kPacked8, 640, 480},
    VendorMode{0x5E, Format::kPacked8, 800, 600},   VendorMode{0x62, Format::kPacked8, 1024, 768},
    VendorMode{0x70, Format::kDirect15, 512, 480},  VendorMode{0x74, Format::kDirect15, 640, 480},
    VendorMode{0x76, Format::kDirect15, 800, 600},  VendorMode{0x71, Format::kDirect16, 512, 480},
    VendorMode{0x75, Format::kDirect16, 640, 480},  VendorMode{0x77, Format::kDirect16, 800, 600},
};

// Which set is selected is kept in `key_stage` (1: the new set); the old set's SEQ 0Dh and
// 0Eh are kept in `extended`, which has no port of its own on this chip.
bool NewSet(const State& state) { return state.key_stage == 1; }
bool TwoSetRegister(uint8_t index) { return index == kModeControl2 || index == kModeControl1; }

class Trident final : public ChipFamily {
public:
    void Reset(State& state) const override {
        MarkPresent(state.sequencer, kVersion, kModeControl1);
        MarkPresent(state.crtc, 0x1E, kMemoryConfiguration);
        const uint32_t steps = static_cast<uint32_t>(state.vram.size() / (256 * 1024));
        state.crtc[kMemoryConfiguration] = static_cast<uint8_t>(std::clamp<uint32_t>(steps, 1, 4) - 1);
        state.sequencer[kModeControl1] = kBankInversion;
    }

    bool ReadRegister(State& state, RegisterGroup group, uint8_t index, uint8_t& value) const override {
        if (group != RegisterGroup::kSequencer) return false;
        if (index == kVersion) {
            state.key_stage = 1;
            value = state.personality.chip_id;
            return true;
        }
        if (!TwoSetRegister(index) || NewSet(state)) return false;
        value = state.extended[index];
        return true;
    }

    bool WriteRegister(State& state, RegisterGroup group, uint8_t index, uint8_t value) const override {
        if (group != RegisterGroup::kSequencer) return false;
        if (index == kVersion) {  // the version stays; the old set is selected
            state.key_stage = 0;
            return true;
        }
        if (!TwoSetRegister(index) || NewSet(state)) return false;
        state.extended[index] = value;
        return true;
    }

    void RegisterWritten(State& state, RegisterGroup group, uint8_t index) const override {
        if (group == RegisterGroup::kSequencer && index == kModeControl1) UpdateWindow(state);
    }

    void UpdateWindow(State& state) const override {
        state.window_base = Bits(state.sequencer[kModeControl1] ^ kBankInversion, 0, 4) * kWindow;
        state.read_window_base = state.window_base;
    }

    void ResetWindow(State& state) const override {
        state.sequencer[kModeControl1] = kBankInversion;
        UpdateWindow(state);
    }

    std::span<const VendorMode> Modes(const State&) const override { return kModes; }
};

}  // namespace

const ChipFamily& TridentFamily() {
    static const Trident family;
    return family;
}

}  // namespace machine::vga
