// The OAK chips (037, 067, 077, 057, 083, 087). Their registers sit behind index port 3DEh
// (data 3DFh); the index port reads back the chip's identifier in bits 5-7. OAK 00h is a
// read-only status (bit 1 set on the 083), OAK 0Dh keeps bits 3-5 and shows the memory in bits
// 6-7 (0 256 KB, 2 512 KB, 3 1 MB). The window: none on the 037, which reaches only the first
// 64 KB; OAK 11h on the others, bits 0-3 the write window and 4-7 the read window; the 083 and
// 087 keep the windows a byte each in OAK 23h (write) and 24h (read), which a write to OAK 11h
// sets too. Windows count 64 KB of one plane in planar modes. The 083 and 087 show their memory
// in OAK 02h bits 1-2 (256 KB shifted left by the field) and keep the display overflow in OAK
// 14h: bit 0 the display end's bit 8, bit 1 the offset's bit 8, bits 2-3 start bits 16-17.
// The personality's chip id is the part number (37h for the 037, ...).

#include <array>

#include "machine/vga/private/chip_family.h"
#include "machine/vga/private/families.h"
#include "machine/vga/private/memory_code.h"
#include "machine/vga/private/vendor_modes.h"

namespace machine::vga {

namespace {

constexpr uint16_t kIndexPort = 0x3DE;
constexpr uint8_t kStatus = 0x00;
constexpr uint8_t kMemory = 0x02;
constexpr uint8_t kConfiguration = 0x0D;
constexpr uint8_t kBank = 0x11;
constexpr uint8_t kOverflow = 0x14;
constexpr uint8_t kWriteBank = 0x23;
constexpr uint8_t kReadBank = 0x24;
constexpr uint32_t kWindow = 0x10000;
// OAK 14h: bit 0 the display end's bit 8, bit 1 the offset's bit 8, bits 2-3 start bits 16-17.
constexpr OverflowLayout kOverflowLayout{1, 2, 2};

// What tells the chips apart: the identifier of the index port, how many of the mode
// tables below the BIOS has, and the byte-wide windows of the later chips.
struct OakChip {
    uint8_t part;
    uint8_t identifier;  // bits 5-7 of the index port
    int mode_tables;
    bool byte_windows;
    uint8_t status;
};
constexpr std::array kChips = {
    OakChip{0x37, 0, 1, false, 0x00}, OakChip{0x67, 2, 2, false, 0x00}, OakChip{0x77, 5, 3, false, 0x00},
    OakChip{0x57, 7, 3, false, 0x00}, OakChip{0x83, 6, 3, true, 0x02},  OakChip{0x87, 6, 4, true, 0x00},
};

// The BIOS modes: the 037's, then what each later chip adds.
constexpr std::array kOak37Modes = {VendorMode{0x52, Format::kPlanar4, 800, 600}};
constexpr std::array kOak67Modes = {
    VendorMode{0x56, Format::kPlanar4, 1024, 768},
    VendorMode{0x53, Format::kPacked8, 640, 480},
    VendorMode{0x54, Format::kPacked8, 800, 600},
};
constexpr std::array kOak77Modes = {
    VendorMode{0x57, Format::kPlanar4, 768, 1024},  VendorMode{0x58, Format::kPlanar4, 1280, 1024},
    VendorMode{0x59, Format::kPacked8, 1024, 768},  VendorMode{0x5A, Format::kDirect15, 512, 512},
    VendorMode{0x5B, Format::kDirect15, 640, 400},  VendorMode{0x5C, Format::kDirect15, 640, 480},
};
constexpr std::array kOak87Modes = {
    VendorMode{0x61, Format::kPacked8, 640, 400},   VendorMode{0x5E, Format::kPacked8, 1280, 1024},
    VendorMode{0x5D, Format::kDirect15, 800, 600},  VendorMode{0x60, Format::kDirect16, 800, 600},
    VendorMode{0x5F, Format::kDirect24, 640, 480},
};
constexpr std::array<std::span<const VendorMode>, 4> kModeTables = {kOak37Modes, kOak67Modes, kOak77Modes,
                                                                    kOak87Modes};

const OakChip& ChipOf(const State& state) {
    for (const OakChip& chip : kChips) {
        if (chip.part == state.personality.chip_id) return chip;
    }
    return kChips.front();
}

// OAK 0Dh bits 6-7.
uint8_t ConfigurationMemory(const State& state) {
    const std::size_t bytes = state.vram.size();
    return static_cast<uint8_t>((bytes <= 256 * 1024 ? 0 : bytes <= 512 * 1024 ? 2 : 3) << 6);
}

// OAK 02h bits 1-2: 256 KB shifted left by the field.
uint8_t MemoryField(const State& state) { return static_cast<uint8_t>(QuarterToTwoMegabytesCode(state) << 1); }

class Oak final : public ChipFamily {
public:
    void Reset(State& state) const override {
        const OakChip& chip = ChipOf(state);
        MarkPresent(state.extended, kStatus, kStatus);
        MarkPresent(state.extended, kConfiguration, kConfiguration);
        if (chip.mode_tables > 1) MarkPresent(state.extended, kBank, kBank);
        if (chip.byte_windows) {
            for (const uint8_t index : {kMemory, kOverflow, kWriteBank, kReadBank}) state.extended.present.set(index);
        }
        state.extended[kStatus] = chip.status;
        state.extended[kMemory] = MemoryField(state);
        state.extended[kConfiguration] = ConfigurationMemory(state);
    }

    uint16_t ExtendedIndexPort() const override { return kIndexPort; }

    uint8_t ReadExtendedIndex(const State& state) const override {
        return static_cast<uint8_t>((ChipOf(state).identifier << 5) | (state.extended.index & 0x1F));
    }

    bool WriteRegister(State& state, RegisterGroup group, uint8_t index, uint8_t value) const override {
        if (group != RegisterGroup::kExtended) return false;
        switch (index) {
            case kStatus:
            case kMemory: return true;  // read-only
            case kConfiguration:
                state.extended[kConfiguration] = static_cast<uint8_t>((value & 0x38) | ConfigurationMemory(state));
                return true;
            case kBank:
                if (ChipOf(state).byte_windows) {
                    state.extended[kWriteBank] = static_cast<uint8_t>(Bits(value, 0, 4));
                    state.extended[kReadBank] = static_cast<uint8_t>(Bits(value, 4, 4));
                }
                return false;
            default: return false;
        }
    }

    void RegisterWritten(State& state, RegisterGroup group, uint8_t index) const override {
        if (group == RegisterGroup::kExtended && (index == kBank || index == kWriteBank || index == kReadBank)) {
            UpdateWindow(state);
        }
    }

    void UpdateWindow(State& state) const override {
        const OakChip& chip = ChipOf(state);
        const IndexedRegisters& oak = state.extended;
        uint32_t write = 0;
        uint32_t read = 0;
        if (chip.byte_windows) {
            write = oak.present[kWriteBank] ? oak[kWriteBank] : 0;
            read = oak.present[kReadBank] ? oak[kReadBank] : 0;
        } else if (oak.present[kBank]) {
            write = Bits(oak[kBank], 0, 4);
            read = Bits(oak[kBank], 4, 4);
        }
        state.window_base = WindowOf(state, write, kWindow, false);
        state.read_window_base = WindowOf(state, read, kWindow, false);
    }

    void ResetWindow(State& state) const override {
        for (const uint8_t index : {kBank, kWriteBank, kReadBank}) state.extended[index] = 0;
        UpdateWindow(state);
    }

    Overflow DisplayOverflow(const State& state) const override {
        if (!ChipOf(state).byte_windows) return {};
        return DecodeOverflow(state.extended[kOverflow], kOverflowLayout);
    }

    void ProgramDisplay(State& state, int character_clocks, int offset, Format format) const override {
        if (ChipOf(state).byte_windows) {
            state.extended[kOverflow] = EncodeOverflow(character_clocks, offset, kOverflowLayout);
        }
        ChipFamily::ProgramDisplay(state, character_clocks, offset, format);
    }

    bool SetMode(State& state, uint8_t mode, bool clear_memory) const override {
        const int tables = ChipOf(state).mode_tables;
        for (int table = 0; table < tables; ++table) {
            if (SetVendorMode(state, kModeTables[table], mode, clear_memory)) return true;
        }
        return false;
    }
};

}  // namespace

const ChipFamily& OakFamily() {
    static const Oak family;
    return family;
}

}  // namespace machine::vga
