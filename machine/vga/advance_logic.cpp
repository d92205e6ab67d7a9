// The Advance Logic family: CRTC 1Ah keeps bits 0-5, of which bit 4 opens CRTC 19h to
// writes; CRTC 19h holds the display's high bits (bit 0 the horizontal display end's bit 8,
// bits 1-2 the offset's bits 8-9, bits 6-7 the start address's bits 16-17; bits 4-5 read 0);
// CRTC 1Eh bits 0-1 the memory size (256 KB shifted left by them), read-only; the bank ports
// 3D6h (read window) and 3D7h (write window). Its DAC takes the HiColor command for the 16-
// and 24-bit modes of its BIOS.

#include <array>

#include "machine/vga/private/bank_ports.h"
#include "machine/vga/private/chip_family.h"
#include "machine/vga/private/families.h"
#include "machine/vga/private/memory_code.h"
#include "machine/vga/private/vendor_modes.h"

namespace machine::vga {

namespace {

constexpr uint8_t kOverflow = 0x19;
constexpr uint8_t kControl = 0x1A;
constexpr uint8_t kMemory = 0x1E;
constexpr uint8_t kOverflowBits = 0xCF;
constexpr uint8_t kControlBits = 0x3F;
constexpr uint8_t kOverflowOpen = 0x10;  // in the control register
constexpr OverflowLayout kOverflowLayout{2, 6, 2};

constexpr std::array kModes = {
    VendorMode{0x27, Format::kPlanar4, 960, 720},         VendorMode{0x28, Format::kPlanar4, 512, 512},
    VendorMode{0x2B, Format::kPlanar4, 800, 600},         VendorMode{0x30, Format::kPlanar4, 1024, 768},
    VendorMode{0x36, Format::kPlanar4, 1280, 1024},       VendorMode{0x29, Format::kPacked8, 640, 400},
    VendorMode{0x2A, Format::kPacked8, 640, 480},         VendorMode{0x2C, Format::kPacked8, 800, 600},
    VendorMode{0x31, Format::kPacked8, 1024, 768},        VendorMode{0x37, Format::kPacked8, 1280, 1024},
    VendorMode{0x40, Format::kDirect16, 320, 200},        VendorMode{0x41, Format::kDirect16, 512, 512},
    VendorMode{0x42, Format::kDirect16, 640, 400},        VendorMode{0x43, Format::kDirect16, 640, 480},
    VendorMode{0x44, Format::kDirect16, 800, 600},        VendorMode{0x45, Format::kDirect16, 1024, 768},
    VendorMode{0x48, Format::kDirect24, 640, 480, 2048},  VendorMode{0x49, Format::kDirect24, 800, 600},
};

class AdvanceLogic final : public ChipFamily {
public:
    void Reset(State& state) const override {
        MarkPresent(state.crtc, kOverflow, kControl);
        MarkPresent(state.crtc, kMemory, kMemory);
        state.crtc[kMemory] = QuarterToTwoMegabytesCode(state);
    }

    bool ReadPort(State& state, uint16_t port, uint8_t& value) const override {
        return ReadBankPort(state, port, value);
    }

    bool WritePort(State& state, uint16_t port, uint8_t value) const override {
        return WriteBankPort(state, port, value);
    }

    bool WriteRegister(State& state, RegisterGroup group, uint8_t index, uint8_t value) const override {
        if (group != RegisterGroup::kCrtc) return false;
        switch (index) {
            case kOverflow:
                if (state.crtc[kControl] & kOverflowOpen) state.crtc[kOverflow] = value & kOverflowBits;
                return true;
            case kControl: state.crtc[kControl] = value & kControlBits; return true;
            case kMemory: return true;
            default: return false;
        }
    }

    void UpdateWindow(State& state) const override { PlaceBankPortWindows(state); }
    void ResetWindow(State& state) const override { ResetBankPorts(state); }

    Overflow DisplayOverflow(const State& state) const override {
        return DecodeOverflow(state.crtc[kOverflow], kOverflowLayout);
    }

    void ProgramDisplay(State& state, int character_clocks, int offset, Format format) const override {
        state.crtc[kOverflow] = EncodeOverflow(character_clocks, offset, kOverflowLayout);
        ChipFamily::ProgramDisplay(state, character_clocks, offset, format);
    }

    std::span<const VendorMode> Modes(const State&) const override { return kModes; }
};

}  // namespace

const ChipFamily& AdvanceLogicFamily() {
    static const AdvanceLogic family;
    return family;
}

}  // namespace machine::vga
