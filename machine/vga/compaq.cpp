// The Compaq adapters: the low nibble of GC 0Fh is the lock of the extended graphics
// registers: 5h opens the control and window registers (GC 10h, 40h-4Fh), Fh opens those and
// the configuration registers (50h-5Fh); anything else closes them (they read 0 and keep
// what they hold). GC 0Ch tells the controller: bits 3-5 = 110b for the one with 1 MB or
// more, whose size GC 54h gives (2 512 KB, 4 1 MB, 8 2 MB); the earlier one has BIOS call
// BF03h say 256 KB in CH bit 6. The window is counted in 4 KB units: GC 45h places A000h;
// with GC 40h bit 0 set the window is two halves of 32 KB and GC 46h places the one at
// A800h. The display's own registers: GC 41h the pixel format (0 palette, 1 x:5:5:5, 2
// 5:6:5, 3 blue, green, red and an unused byte), GC 42h the display end's bit 8 (bit 0) and
// the offset's bits 8-9 (bits 1-2).

#include <array>

#include "machine/vga/private/chip_family.h"
#include "machine/vga/private/families.h"
#include "machine/vga/private/vendor_modes.h"

namespace machine::vga {

namespace {

constexpr uint8_t kIdentifier = 0x0C;
constexpr uint8_t kLock = 0x0F;
constexpr uint8_t kControl = 0x10;
constexpr uint8_t kWindowControl = 0x40;
constexpr uint8_t kPixelFormat = 0x41;
constexpr uint8_t kOverflow = 0x42;
constexpr uint8_t kLowerWindow = 0x45;
constexpr uint8_t kUpperWindow = 0x46;
constexpr uint8_t kMemorySize = 0x54;
constexpr uint8_t kOpensControl = 0x05;
constexpr uint8_t kOpensAll = 0x0F;
constexpr uint8_t kLaterController = 0x30;
constexpr uint8_t kEarlierController = 0x00;
constexpr uint32_t kUnit = 0x1000;
constexpr uint32_t kHalf = 0x8000;

constexpr std::array kModes = {
    VendorMode{0x29, Format::kPlanar4, 800, 600},
    VendorMode{0x33, Format::kPacked8, 640, 400, 1024},
    VendorMode{0x2E, Format::kPacked8, 640, 480, 1024},
    VendorMode{0x34, Format::kPacked8, 800, 600, 1024},
    VendorMode{0x38, Format::kPacked8, 1024, 768},
    VendorMode{0x3A, Format::kPacked8, 1280, 1024, 2048},
    VendorMode{0x3C, Format::kDirect16, 640, 400},
    VendorMode{0x3E, Format::kDirect15, 640, 480},
    VendorMode{0x3F, Format::kDirect16, 800, 600},
    VendorMode{0x40, Format::kDirect16, 1024, 768},
    VendorMode{0x4D, Format::kDirect32, 512, 480},
    VendorMode{0x4E, Format::kDirect32, 640, 400},
    VendorMode{0x4F, Format::kDirect32, 640, 480},
};

// The pixel formats by their code in GC 41h (0 palette indices).
constexpr FormatCode kPixelFormats[] = {
    {Format::kDirect15, 1},
    {Format::kDirect16, 2},
    {Format::kDirect32, 3},
};
// GC 42h: bit 0 the display end's bit 8, bits 1-2 the offset's bits 8-9.
constexpr OverflowLayout kOverflowLayout{2, 0, 0};

std::size_t MemoryKb(const State& state) { return state.vram.size() / 1024; }
bool LaterController(const State& state) { return MemoryKb(state) > 512; }

uint8_t MemorySizeCode(const State& state) {
    const std::size_t kb = MemoryKb(state);
    return kb <= 512 ? 2 : kb < 2048 ? 4 : 8;
}

bool IsControl(uint8_t index) { return index == kControl || (index >= 0x40 && index <= 0x4F); }
bool IsConfiguration(uint8_t index) { return index >= 0x50 && index <= 0x5F; }

// The lock holds `index` closed.
bool Closed(const State& state, uint8_t index) {
    const uint8_t lock = state.graphics[kLock] & 0x0F;
    if (IsControl(index)) return lock != kOpensControl && lock != kOpensAll;
    return IsConfiguration(index) && lock != kOpensAll;
}

class Compaq final : public ChipFamily {
public:
    void Reset(State& state) const override {
        MarkPresent(state.graphics, kIdentifier, kIdentifier);
        MarkPresent(state.graphics, kLock, kControl);
        MarkPresent(state.graphics, kWindowControl, kUpperWindow);
        MarkPresent(state.graphics, kMemorySize, kMemorySize);
        state.graphics[kIdentifier] = LaterController(state) ? kLaterController : kEarlierController;
        state.graphics[kMemorySize] = MemorySizeCode(state);
    }

    bool ReadRegister(State& state, RegisterGroup group, uint8_t index, uint8_t& value) const override {
        if (group != RegisterGroup::kGraphics || !Closed(state, index)) return false;
        value = 0;
        return true;
    }

    bool WriteRegister(State& state, RegisterGroup group, uint8_t index, uint8_t) const override {
        if (group != RegisterGroup::kGraphics) return false;
        // Closed registers and the read-only ones keep what they hold.
        return Closed(state, index) || index == kIdentifier || index == kMemorySize;
    }

    void RegisterWritten(State& state, RegisterGroup group, uint8_t index) const override {
        if (group != RegisterGroup::kGraphics) return;
        if (index == kWindowControl || index == kLowerWindow || index == kUpperWindow) UpdateWindow(state);
    }

    void UpdateWindow(State& state) const override {
        state.window_base = state.graphics[kLowerWindow] * kUnit;
        state.read_window_base = state.window_base;
        state.split_window = (state.graphics[kWindowControl] & 0x01) != 0;
        state.upper_window_base = state.graphics[kUpperWindow] * kUnit;
        state.upper_read_window_base = state.upper_window_base;
    }

    // A mode starts at window 0 in either arrangement: the upper half just past the lower.
    void ResetWindow(State& state) const override {
        state.graphics[kLowerWindow] = 0;
        state.graphics[kUpperWindow] = kHalf / kUnit;
        UpdateWindow(state);
    }

    Overflow DisplayOverflow(const State& state) const override {
        return DecodeOverflow(state.graphics[kOverflow], kOverflowLayout);
    }

    Format PackedFormat(const State& state) const override {
        return FormatOfCode(kPixelFormats, Bits(state.graphics[kPixelFormat], 0, 2));
    }

    void ProgramDisplay(State& state, int character_clocks, int offset, Format format) const override {
        state.graphics[kPixelFormat] = CodeOfFormat(kPixelFormats, format);
        state.graphics[kOverflow] = EncodeOverflow(character_clocks, offset, kOverflowLayout);
    }

    std::span<const VendorMode> Modes(const State&) const override { return kModes; }

    bool Service(State& state, platform::Registers& registers) const override {
        if (registers.ax != 0xBF03) return false;  // the earlier controller's configuration
        const bool quarter = MemoryKb(state) <= 256;
        registers.cx = static_cast<uint16_t>(quarter ? 0x4000 : 0x0000);
        return true;
    }
};

}  // namespace

const ChipFamily& CompaqFamily() {
    static const Compaq family;
    return family;
}

}  // namespace machine::vga
