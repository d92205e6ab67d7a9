// The Paradise family: the registers GC 09h-0Eh are written only while GC 0Fh holds the
// unlock value (bits 0-2 = 101b); GC 09h places the window for reads and writes in 4 KB
// steps of video memory (per plane in planar modes), GC 0Bh bits 6-7 tell the memory
// (0x: 256 KB, 10b: 512 KB, 11b: 1 MB). The 15-bit modes are drawn through a HiColor DAC.

#include <array>

#include "machine/vga/private/chip_family.h"
#include "machine/vga/private/families.h"
#include "machine/vga/private/vendor_modes.h"

namespace machine::vga {

namespace {

constexpr uint8_t kBank = 0x09;
constexpr uint8_t kMemorySize = 0x0B;
constexpr uint8_t kLastLocked = 0x0E;
constexpr uint8_t kLock = 0x0F;
constexpr uint8_t kUnlocked = 0x05;
constexpr uint32_t kBankUnit = 4096;

constexpr std::array kModes = {
    VendorMode{0x58, Format::kPlanar4, 800, 600},   VendorMode{0x5D, Format::kPlanar4, 1024, 768},
    VendorMode{0x64, Format::kPlanar4, 1280, 1024}, VendorMode{0x5E, Format::kPacked8, 640, 400},
    VendorMode{0x5F, Format::kPacked8, 640, 480},   VendorMode{0x5C, Format::kPacked8, 800, 600},
    VendorMode{0x60, Format::kPacked8, 1024, 768},  VendorMode{0x68, Format::kDirect15, 320, 200},
    VendorMode{0x61, Format::kDirect15, 640, 400},  VendorMode{0x62, Format::kDirect15, 640, 480},
    VendorMode{0x63, Format::kDirect15, 800, 600},
};

bool Unlocked(const State& state) { return (state.graphics[kLock] & 0x07) == kUnlocked; }

class Paradise final : public ChipFamily {
public:
    void Reset(State& state) const override {
        MarkPresent(state.graphics, kBank, kLock);
        const std::size_t kb = state.vram.size() / 1024;
        state.graphics[kMemorySize] = kb >= 1024 ? 0xC0 : kb >= 512 ? 0x80 : 0x00;
    }

    bool WriteRegister(State& state, RegisterGroup group, uint8_t index, uint8_t) const override {
        // Locked: the write is lost.
        return group == RegisterGroup::kGraphics && index >= kBank && index <= kLastLocked && !Unlocked(state);
    }

    void RegisterWritten(State& state, RegisterGroup group, uint8_t index) const override {
        if (group == RegisterGroup::kGraphics && index == kBank) UpdateWindow(state);
    }

    void UpdateWindow(State& state) const override {
        state.window_base = WindowOf(state, state.graphics[kBank], kBankUnit, false);
        state.read_window_base = state.window_base;
    }

    void ResetWindow(State& state) const override {
        state.graphics[kBank] = 0;
        UpdateWindow(state);
    }

    std::span<const VendorMode> Modes(const State&) const override { return kModes; }
};

}  // namespace

const ChipFamily& ParadiseFamily() {
    static const Paradise family;
    return family;
}

}  // namespace machine::vga
