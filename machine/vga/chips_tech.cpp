// The Chips and Technologies chips: the BIOS answers 5F00h with AL = 5Fh and the model in BL
// bits 4-7 (the personality's chip id); the extension registers (XR) sit behind index port
// 3D6h, data 3D7h, with the chip's version in XR 00h and the memory size in XR 04h bits 0-1
// (0 256 KB, 1 512 KB, 2 1 MB). Where the window is kept depends on the model: the 451, 455,
// 456 and 457 count 64 KB (of each plane) in XR 0Bh; the 452 counts 16 KB in XR 10h, the
// 453 and the later chips 4 KB, both in bytes of all four planes; the 450 has no window
// register at all, so A000h always shows the first 64 KB.

#include <array>

#include "machine/vga/private/chip_family.h"
#include "machine/vga/private/families.h"
#include "machine/vga/private/vendor_modes.h"

namespace machine::vga {

namespace {

constexpr uint16_t kIndexPort = 0x3D6;
constexpr uint8_t kVersion = 0x00;
constexpr uint8_t kMemory = 0x04;
constexpr uint8_t kWindowOf451 = 0x0B;
constexpr uint8_t kWindowOf452 = 0x10;
constexpr uint8_t kLastRegister = 0x2F;
constexpr uint8_t kBiosAnswer = 0x5F;

// The models as the BIOS numbers them.
enum Model : uint8_t {
    k451 = 0, k452 = 1, k455 = 2, k453 = 3, k450 = 4, k456 = 5, k457 = 6,
    k65530 = 7, k65520 = 8, k65510 = 9, k64200 = 10, k64300 = 11,
};

// How a model keeps its window: the register and the bytes one unit of it counts.
struct WindowRegister {
    uint8_t index;
    uint32_t unit_bytes;
    bool counts_all_planes;
};

constexpr std::array kEarlyModes = {
    VendorMode{0x70, Format::kPlanar4, 800, 600}, VendorMode{0x72, Format::kPlanar4, 1024, 768},
    VendorMode{0x79, Format::kPacked8, 640, 480}, VendorMode{0x7B, Format::kPacked8, 800, 600},
};
constexpr std::array kLaterModes = {
    VendorMode{0x6A, Format::kPlanar4, 800, 600},   VendorMode{0x70, Format::kPlanar4, 800, 600},
    VendorMode{0x72, Format::kPlanar4, 1024, 768},  VendorMode{0x73, Format::kPlanar4, 1280, 1024},
    VendorMode{0x74, Format::kPlanar4, 1280, 960},  VendorMode{0x78, Format::kPacked8, 640, 400},
    VendorMode{0x79, Format::kPacked8, 640, 480},   VendorMode{0x7A, Format::kPacked8, 800, 600},
    VendorMode{0x7B, Format::kPacked8, 800, 600},   VendorMode{0x7E, Format::kPacked8, 1024, 768},
};

Model ModelOf(const State& state) { return static_cast<Model>(state.personality.chip_id); }

bool HasWindow(const State& state) { return ModelOf(state) != k450; }

WindowRegister WindowRegisterOf(const State& state) {
    switch (ModelOf(state)) {
        case k451:
        case k455:
        case k456:
        case k457: return {kWindowOf451, 0x10000, false};
        case k452: return {kWindowOf452, 0x4000, true};
        default: return {kWindowOf452, 0x1000, true};
    }
}

// XR 04h bits 0-1 from the video memory.
uint8_t MemoryField(const State& state) {
    const std::size_t kb = state.vram.size() / 1024;
    return kb <= 256 ? 0 : kb <= 512 ? 1 : 2;
}

class ChipsTech final : public ChipFamily {
public:
    void Reset(State& state) const override {
        MarkPresent(state.extended, kVersion, kLastRegister);
        state.extended[kVersion] = static_cast<uint8_t>(state.personality.chip_id << 4);
        state.extended[kMemory] = MemoryField(state);
    }

    uint16_t ExtendedIndexPort() const override { return kIndexPort; }

    bool WriteRegister(State& state, RegisterGroup group, uint8_t index, uint8_t value) const override {
        if (group != RegisterGroup::kExtended) return false;
        if (index == kVersion) return true;  // read only
        if (index == kMemory) {  // the size bits are strapped
            state.extended[kMemory] = static_cast<uint8_t>((value & 0xFC) | MemoryField(state));
            return true;
        }
        return false;
    }

    void RegisterWritten(State& state, RegisterGroup group, uint8_t index) const override {
        if (group == RegisterGroup::kExtended && HasWindow(state) && index == WindowRegisterOf(state).index) {
            UpdateWindow(state);
        }
    }

    void UpdateWindow(State& state) const override {
        if (!HasWindow(state)) {
            ChipFamily::UpdateWindow(state);
            return;
        }
        const WindowRegister window = WindowRegisterOf(state);
        state.window_base = WindowOf(state, state.extended[window.index], window.unit_bytes, window.counts_all_planes);
        state.read_window_base = state.window_base;
    }

    void ResetWindow(State& state) const override {
        state.extended[kWindowOf451] = 0;
        state.extended[kWindowOf452] = 0;
        UpdateWindow(state);
    }

    std::span<const VendorMode> Modes(const State& state) const override {
        const Model model = ModelOf(state);
        if (model == k451 || model == k452) return kEarlyModes;
        return kLaterModes;
    }

    bool Service(State& state, platform::Registers& registers) const override {
        if (registers.ax != 0x5F00) return false;  // the chip's information
        registers.ax = static_cast<uint16_t>((registers.ax & 0xFF00) | kBiosAnswer);
        registers.bx = static_cast<uint16_t>((registers.bx & 0xFF00) | (state.personality.chip_id << 4));
        return true;
    }
};

}  // namespace

const ChipFamily& ChipsTechFamily() {
    static const ChipsTech family;
    return family;
}

}  // namespace machine::vga
