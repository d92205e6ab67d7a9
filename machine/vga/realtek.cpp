// The Realtek family: the bank ports 3D6h (read window) and 3D7h (write window); CRTC 1Ah
// bits 6-7 the chip's revision, a later one than the first, whose memory size codes in CRTC
// 1Eh bits 0-3 go up to 2 MB; both read-only. CRTC 1Fh keeps what is written. Its BIOS
// modes include 16-bit ones, shown through the HiColor DAC.

#include <array>

#include "machine/vga/private/bank_ports.h"
#include "machine/vga/private/chip_family.h"
#include "machine/vga/private/families.h"
#include "machine/vga/private/memory_code.h"
#include "machine/vga/private/vendor_modes.h"

namespace machine::vga {

namespace {

constexpr uint8_t kRevision = 0x1A;
constexpr uint8_t kMemory = 0x1E;
constexpr uint8_t kScratch = 0x1F;
constexpr uint8_t kSecondRevision = 0x40;  // bits 6-7: 1

constexpr std::array kModes = {
    VendorMode{0x1F, Format::kPlanar4, 800, 600},   VendorMode{0x21, Format::kPlanar4, 1024, 768},
    VendorMode{0x2A, Format::kPlanar4, 1280, 1024}, VendorMode{0x24, Format::kPacked8, 512, 512},
    VendorMode{0x25, Format::kPacked8, 640, 400},   VendorMode{0x26, Format::kPacked8, 640, 480},
    VendorMode{0x27, Format::kPacked8, 800, 600},   VendorMode{0x28, Format::kPacked8, 1024, 768},
    VendorMode{0x29, Format::kPacked8, 1024, 1024}, VendorMode{0x38, Format::kDirect16, 320, 200},
    VendorMode{0x39, Format::kDirect16, 512, 512},  VendorMode{0x3A, Format::kDirect16, 640, 400},
    VendorMode{0x3B, Format::kDirect16, 640, 480},  VendorMode{0x3C, Format::kDirect16, 800, 600},
};

class Realtek final : public ChipFamily {
public:
    void Reset(State& state) const override {
        MarkPresent(state.crtc, kRevision, kRevision);
        MarkPresent(state.crtc, kMemory, kScratch);
        state.crtc[kRevision] = kSecondRevision;
        state.crtc[kMemory] = QuarterToTwoMegabytesCode(state);
    }

    bool ReadPort(State& state, uint16_t port, uint8_t& value) const override {
        return ReadBankPort(state, port, value);
    }

    bool WritePort(State& state, uint16_t port, uint8_t value) const override {
        return WriteBankPort(state, port, value);
    }

    bool WriteRegister(State&, RegisterGroup group, uint8_t index, uint8_t) const override {
        return group == RegisterGroup::kCrtc && (index == kRevision || index == kMemory);
    }

    void UpdateWindow(State& state) const override { PlaceBankPortWindows(state); }
    void ResetWindow(State& state) const override { ResetBankPorts(state); }

    std::span<const VendorMode> Modes(const State&) const override { return kModes; }
};

}  // namespace

const ChipFamily& RealtekFamily() {
    static const Realtek family;
    return family;
}

}  // namespace machine::vga
