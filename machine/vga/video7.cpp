// The Video 7: its BIOS answers 6F00h with BX = 5637h and tells the memory with 6F07h; the
// extended sequencer registers (80h-FFh) answer only after EAh is written to SEQ 06h (AEh
// closes them again; SEQ 06h reads 1 while they are open). The 64 KB window is spread over
// three registers: bit 0 in SEQ F9h bit 0, bit 1 in the miscellaneous output's bit 5, bits
// 2-3 in SEQ F6h, bits 0-1 for reads and bits 2-3 for writes.

#include <array>

#include "machine/vga/private/chip_family.h"
#include "machine/vga/private/families.h"
#include "machine/vga/private/vendor_modes.h"

namespace machine::vga {

namespace {

constexpr uint8_t kEnable = 0x06;
constexpr uint8_t kOpen = 0xEA;
constexpr uint8_t kClose = 0xAE;
constexpr uint8_t kFirstExtended = 0x80;
constexpr uint8_t kBankBit0 = 0xF9;
constexpr uint8_t kBankHigh = 0xF6;
constexpr uint8_t kMiscBank = 0x20;
constexpr uint32_t kWindow = 0x10000;
constexpr uint16_t kSignature = 0x5637;  // "V7"
constexpr uint8_t kVramMemory = 0x80;    // 6F07h AH bit 7: the memory is video RAM

constexpr std::array kModes = {
    VendorMode{0x62, Format::kPlanar4, 800, 600},  VendorMode{0x65, Format::kPlanar4, 1024, 768},
    VendorMode{0x66, Format::kPacked8, 640, 400},  VendorMode{0x67, Format::kPacked8, 640, 480},
    VendorMode{0x69, Format::kPacked8, 800, 600},
};

bool ExtensionsOpen(const State& state) { return state.sequencer[kEnable] != 0; }

class Video7 final : public ChipFamily {
public:
    void Reset(State& state) const override {
        MarkPresent(state.sequencer, kEnable, kEnable);
        MarkPresent(state.sequencer, kFirstExtended, 0xFF);
    }

    bool ReadRegister(State& state, RegisterGroup group, uint8_t index, uint8_t& value) const override {
        if (group != RegisterGroup::kSequencer || index < kFirstExtended || ExtensionsOpen(state)) return false;
        value = 0;
        return true;
    }

    bool WriteRegister(State& state, RegisterGroup group, uint8_t index, uint8_t value) const override {
        if (group != RegisterGroup::kSequencer) return false;
        if (index == kEnable) {
            if (value == kOpen) state.sequencer[kEnable] = 1;
            if (value == kClose) state.sequencer[kEnable] = 0;
            return true;
        }
        return index >= kFirstExtended && !ExtensionsOpen(state);  // closed: the write is lost
    }

    void RegisterWritten(State& state, RegisterGroup group, uint8_t index) const override {
        if (group == RegisterGroup::kSequencer && (index == kBankBit0 || index == kBankHigh)) UpdateWindow(state);
    }

    void MiscOutputWritten(State& state) const override { UpdateWindow(state); }

    void UpdateWindow(State& state) const override {
        const uint32_t low = Bits(state.sequencer[kBankBit0], 0, 1) | (Bits(state.misc_output, 5, 1) << 1);
        const uint32_t write = low | (Bits(state.sequencer[kBankHigh], 2, 2) << 2);
        const uint32_t read = low | (Bits(state.sequencer[kBankHigh], 0, 2) << 2);
        state.window_base = WindowOf(state, write, kWindow, false);
        state.read_window_base = WindowOf(state, read, kWindow, false);
    }

    void ResetWindow(State& state) const override {
        state.sequencer[kBankBit0] = 0;
        state.sequencer[kBankHigh] &= 0xF0;
        state.misc_output &= static_cast<uint8_t>(~kMiscBank);
        UpdateWindow(state);
    }

    std::span<const VendorMode> Modes(const State&) const override { return kModes; }

    bool Service(State& state, platform::Registers& registers) const override {
        if (registers.ax == 0x6F00) {  // installation check
            registers.bx = kSignature;
            return true;
        }
        if (registers.ax == 0x6F07) {  // memory: AH bits 0-6 in units of 256 KB
            const auto quarters = static_cast<uint8_t>(state.vram.size() / 0x40000);
            registers.ax = static_cast<uint16_t>(((kVramMemory | quarters) << 8) | 0x6F);
            return true;
        }
        return false;
    }
};

}  // namespace

const ChipFamily& Video7Family() {
    static const Video7 family;
    return family;
}

}  // namespace machine::vga
