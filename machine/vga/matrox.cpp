// The Matrox adapter: its own register group behind index port 3DEh (data 3DFh), where
// register 09h bits 0-3 place the A000h window in 64 KB of video memory as the chip
// addresses it, all four planes together (so a quarter of that in each plane in planar
// modes); bits 4-7 keep what is written. Its BIOS tells itself by " MATROX " among the ROM's
// first bytes and sets its modes with AH=00h or with its own call AH=BDh, AL = mode, which
// answers AX = FFFFh for a mode it does not have or that does not fit.

#include <array>
#include <cstring>

#include "machine/vga/private/bios.h"
#include "machine/vga/private/chip_family.h"
#include "machine/vga/private/families.h"
#include "machine/vga/private/vendor_modes.h"

namespace machine::vga {

namespace {

constexpr uint16_t kIndexPort = 0x3DE;
constexpr uint8_t kBank = 0x09;
constexpr uint32_t kWindow = 0x10000;
constexpr uint8_t kSetModeCall = 0xBD;
constexpr uint16_t kFailed = 0xFFFF;
constexpr uint16_t kRomSignature = 0x04;  // ahead of the common strings at 1Eh

constexpr std::array kModes = {
    VendorMode{0x27, Format::kPlanar4, 800, 600}, VendorMode{0x2A, Format::kPlanar4, 1024, 768},
    VendorMode{0x33, Format::kPacked8, 640, 400}, VendorMode{0x34, Format::kPacked8, 640, 480},
    VendorMode{0x38, Format::kPacked8, 800, 600}, VendorMode{0x3B, Format::kPacked8, 1024, 768},
};

class Matrox final : public ChipFamily {
public:
    void Reset(State& state) const override { MarkPresent(state.extended, kBank, kBank); }

    uint16_t ExtendedIndexPort() const override { return kIndexPort; }

    void RegisterWritten(State& state, RegisterGroup group, uint8_t index) const override {
        if (group == RegisterGroup::kExtended && index == kBank) UpdateWindow(state);
    }

    void UpdateWindow(State& state) const override {
        state.window_base = WindowOf(state, Bits(state.extended[kBank], 0, 4), kWindow, true);
        state.read_window_base = state.window_base;
    }

    void ResetWindow(State& state) const override {
        state.extended[kBank] &= 0xF0;
        UpdateWindow(state);
    }

    std::span<const VendorMode> Modes(const State&) const override { return kModes; }

    bool Service(State& state, platform::Registers& registers) const override {
        if (registers.ah() != kSetModeCall) return false;
        // AL bit 7 keeps video memory, as with AH=00h; AX stays as it was on success.
        if (!SetBiosMode(state, registers.al() & 0x7F, !(registers.al() & 0x80))) registers.ax = kFailed;
        return true;
    }

    void BuildRom(const State&, std::vector<uint8_t>& rom) const override {
        static constexpr char kSignature[] = " MATROX ";
        std::memcpy(rom.data() + kRomSignature, kSignature, sizeof kSignature - 1);
    }
};

}  // namespace

const ChipFamily& MatroxFamily() {
    static const Matrox family;
    return family;
}

}  // namespace machine::vga
