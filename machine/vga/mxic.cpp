// The MXIC family: extended sequencer registers that answer only while SEQ A7h holds 87h
// (otherwise they read 0 and ignore writes): C5h the bank register, bits 0-3 the write
// window and bits 4-7 the read window, 64 KB each (of each plane in planar modes); C2h bits
// 2-3 the memory size, 256 KB shifted left by them. The BIOS leaves the registers open and
// has modes 55h-5Bh.

#include <array>

#include "machine/vga/private/chip_family.h"
#include "machine/vga/private/families.h"
#include "machine/vga/private/memory_code.h"
#include "machine/vga/private/vendor_modes.h"

namespace machine::vga {

namespace {

constexpr uint8_t kLock = 0xA7;
constexpr uint8_t kOpen = 0x87;
constexpr uint8_t kMemory = 0xC2;
constexpr uint8_t kBank = 0xC5;
constexpr uint32_t kWindow = 0x10000;

constexpr std::array kModes = {
    VendorMode{0x55, Format::kPlanar4, 800, 600}, VendorMode{0x56, Format::kPlanar4, 1024, 768},
    VendorMode{0x57, Format::kPacked8, 640, 350}, VendorMode{0x58, Format::kPacked8, 640, 400},
    VendorMode{0x59, Format::kPacked8, 640, 480}, VendorMode{0x5A, Format::kPacked8, 800, 600},
    VendorMode{0x5B, Format::kPacked8, 1024, 768},
};

// A register behind the lock, while the lock is closed.
bool IsLockedRegister(const State& state, RegisterGroup group, uint8_t index) {
    return group == RegisterGroup::kSequencer && (index == kMemory || index == kBank) &&
           state.sequencer[kLock] != kOpen;
}

class Mxic final : public ChipFamily {
public:
    void Reset(State& state) const override {
        MarkPresent(state.sequencer, kLock, kLock);
        MarkPresent(state.sequencer, kMemory, kMemory);
        MarkPresent(state.sequencer, kBank, kBank);
        state.sequencer[kLock] = kOpen;
        state.sequencer[kMemory] = static_cast<uint8_t>(QuarterToTwoMegabytesCode(state) << 2);
    }

    bool ReadRegister(State& state, RegisterGroup group, uint8_t index, uint8_t& value) const override {
        if (!IsLockedRegister(state, group, index)) return false;
        value = 0;
        return true;
    }

    bool WriteRegister(State& state, RegisterGroup group, uint8_t index, uint8_t) const override {
        // The memory size is read-only.
        return IsLockedRegister(state, group, index) || (group == RegisterGroup::kSequencer && index == kMemory);
    }

    void RegisterWritten(State& state, RegisterGroup group, uint8_t index) const override {
        if (group == RegisterGroup::kSequencer && index == kBank) UpdateWindow(state);
    }

    void UpdateWindow(State& state) const override {
        const uint8_t bank = state.sequencer[kBank];
        state.window_base = Bits(bank, 0, 4) * kWindow;
        state.read_window_base = Bits(bank, 4, 4) * kWindow;
    }

    void ResetWindow(State& state) const override {
        state.sequencer[kBank] = 0;
        UpdateWindow(state);
    }

    std::span<const VendorMode> Modes(const State&) const override { return kModes; }
};

}  // namespace

const ChipFamily& MxicFamily() {
    static const Mxic family;
    return family;
}

}  // namespace machine::vga
