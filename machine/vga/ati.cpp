// The ATI family: the text its ROM is known by (the BIOS number at C000:0031, the chip
// class "31" at 0040h, the revision character at 0043h, bit 7 of 0044h for a HiColor BIOS),
// the extended registers behind 1CEh/1CFh with ATI B2 the bank (bits 1-4 the window; with
// dual paging, ATI BE bit 3, bits 1-4 the write window and bits 5-7 with bit 0 above them
// the read window), the chip identifier at FAEEh and the memory size at 36EEh of the
// revision that has them, the BIOS modes and the BIOS's mode query (AH=12h, BX=5506h: BP
// comes back pointing at the mode's entry when the BIOS has the mode, FFFFh otherwise).
// The personality's chip id is the revision character; its 15- and 24-bit modes are drawn
// through a HiColor DAC.

#include <array>
#include <cstring>

#include "machine/vga/private/chip_family.h"
#include "machine/vga/private/families.h"
#include "machine/vga/private/memory_code.h"
#include "machine/vga/private/vendor_modes.h"

namespace machine::vga {

namespace {

constexpr uint16_t kIndexPort = 0x1CE;
constexpr uint8_t kBank = 0xB2;
constexpr uint8_t kPaging = 0xBE;
constexpr uint8_t kDualPaging = 0x08;  // ATI BE bit 3: separate read and write windows
constexpr uint16_t kChipIdentifier = 0xFAEE;  // 16 bits: 2F7h
constexpr uint16_t kChipIdentifierValue = 0x02F7;
constexpr uint16_t kMemoryOptions = 0x36EE;  // bits 2-3: 512 KB shifted left by the field
constexpr uint32_t kWindow = 0x10000;

constexpr std::array<PortRange, 3> kExtraPorts = {
    PortRange{kIndexPort, kIndexPort + 1},
    PortRange{kMemoryOptions, kMemoryOptions + 1},
    PortRange{kChipIdentifier, kChipIdentifier + 1},
};

constexpr std::array kModes = {
    VendorMode{0x54, Format::kPlanar4, 800, 600},   VendorMode{0x55, Format::kPlanar4, 1024, 768},
    VendorMode{0x61, Format::kPacked8, 640, 400},   VendorMode{0x62, Format::kPacked8, 640, 480},
    VendorMode{0x63, Format::kPacked8, 800, 600},   VendorMode{0x64, Format::kPacked8, 1024, 768},
    VendorMode{0x72, Format::kDirect15, 640, 480},  VendorMode{0x73, Format::kDirect15, 800, 600},
    VendorMode{0x75, Format::kDirect24, 640, 480},
};
// The standard modes this BIOS sets, which its mode query knows as well.
constexpr std::array<uint8_t, 11> kStandardModes = {0x00, 0x01, 0x02, 0x03, 0x07, 0x0D,
                                                    0x0E, 0x10, 0x11, 0x12, 0x13};

// Where the ROM keeps the list of the modes the BIOS has (standard, then its own that fit
// the memory), ended by FFh; the mode query answers with an entry's place in it.
constexpr uint16_t kRomModeList = 0x0300;
constexpr uint8_t kEndOfList = 0xFF;

constexpr uint16_t kRomBiosNumber = 0x31;
constexpr uint16_t kRomChipClass = 0x40;
constexpr uint16_t kRomRevision = 0x43;
constexpr uint16_t kRomFeatures = 0x44;
constexpr uint8_t kHiColorBios = 0x80;

// The memory field of port 36EEh for the adapter's video memory (512 KB to 4 MB).
uint8_t MemoryField(const State& state) { return MemoryShiftCode(state, 512); }

class Ati final : public ChipFamily {
public:
    void Reset(State& state) const override { MarkPresent(state.extended, 0xB0, 0xBF); }

    uint16_t ExtendedIndexPort() const override { return kIndexPort; }
    std::span<const PortRange> ExtraPorts() const override { return kExtraPorts; }

    bool ReadPort(State& state, uint16_t port, uint8_t& value) const override {
        switch (port) {
            case kChipIdentifier: value = static_cast<uint8_t>(kChipIdentifierValue); return true;
            case kChipIdentifier + 1: value = static_cast<uint8_t>(kChipIdentifierValue >> 8); return true;
            case kMemoryOptions: value = static_cast<uint8_t>(MemoryField(state) << 2); return true;
            case kMemoryOptions + 1: value = 0; return true;
            default: return false;
        }
    }

    bool WritePort(State&, uint16_t port, uint8_t) const override {
        // The identifier and the memory field are set by the board, not by software.
        return port == kChipIdentifier || port == kChipIdentifier + 1 || port == kMemoryOptions ||
               port == kMemoryOptions + 1;
    }

    void RegisterWritten(State& state, RegisterGroup group, uint8_t index) const override {
        if (group == RegisterGroup::kExtended && (index == kBank || index == kPaging)) UpdateWindow(state);
    }

    void UpdateWindow(State& state) const override {
        const uint8_t bank = state.extended[kBank];
        const uint32_t write = Bits(bank, 1, 4);
        const bool dual = (state.extended[kPaging] & kDualPaging) != 0;
        const uint32_t read = dual ? Bits(bank, 5, 3) | Bits(bank, 0, 1) << 3 : write;
        state.window_base = write * kWindow;
        state.read_window_base = read * kWindow;
    }

    void ResetWindow(State& state) const override {
        state.extended[kBank] = 0;
        UpdateWindow(state);
    }

    std::span<const VendorMode> Modes(const State&) const override { return kModes; }

    bool Service(State& state, platform::Registers& registers) const override {
        if (registers.ah() != 0x12 || registers.bx != 0x5506) return false;
        for (uint16_t at = kRomModeList; state.rom[at] != kEndOfList; ++at) {
            if (state.rom[at] == registers.al()) registers.bp = at;
        }
        return true;
    }

    void BuildRom(const State& state, std::vector<uint8_t>& rom) const override {
        std::memcpy(rom.data() + kRomBiosNumber, "761295520", 9);
        std::memcpy(rom.data() + kRomChipClass, "31", 2);
        rom[kRomRevision] = state.personality.chip_id;
        rom[kRomFeatures] = state.personality.hicolor_dac ? kHiColorBios : 0;
        uint16_t at = kRomModeList;
        for (const uint8_t mode : kStandardModes) rom[at++] = mode;
        for (const VendorMode& mode : kModes) {
            if (VendorModeFits(state, mode)) rom[at++] = static_cast<uint8_t>(mode.mode);
        }
        rom[at] = kEndOfList;
    }
};

}  // namespace

const ChipFamily& AtiFamily() {
    static const Ati family;
    return family;
}

}  // namespace machine::vga
