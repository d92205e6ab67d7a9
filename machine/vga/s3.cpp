// The S3 chips (911, 924, 928, 80x, 864, 964). Their registers sit in the CRT controller:
// CRTC 30h the chip identifier and 36h the memory configuration (both read-only), CRTC
// 31h-3Fh writable only after 48h to CRTC 38h, CRTC 40h and up only after A5h to CRTC 39h.
// The window: CRTC 35h bits 0-3, and from the 928 on CRTC 51h bits 2-3 as bits 4-5, in 64 KB
// of video memory counted over all four planes, in force while CRTC 31h bit 0 is set. The
// display: CRTC 5Dh bit 1 the display end's bit 8, the offset's bits 8-9 in CRTC 51h bits
// 4-5 (CRTC 43h bit 2 the offset's bit 8 on the 911 and 924), the start address's bits
// 16-17 in CRTC 31h bits 4-5 and 18-19 in CRTC 51h bits 0-1, and the pixel format in CRTC 67h
// bits 4-7. The modes of 100h and up are set by the family's VESA BIOS, whose 4F05h moves the
// window through the same registers. The personality's chip id is the identifier in CRTC 30h.

#include <array>

#include "machine/vga/private/chip_family.h"
#include "machine/vga/private/families.h"

namespace machine::vga {

namespace {

constexpr uint8_t kChipId = 0x30;
constexpr uint8_t kMemoryControl = 0x31;  // bit 0 the window in force, bits 4-5 start bits 16-17
constexpr uint8_t kBank = 0x35;           // bits 0-3 the window's low bits
constexpr uint8_t kConfiguration = 0x36;  // bit 5 512 KB; bits 6-7 4, 3, 2 or 1 MB
constexpr uint8_t kLock = 0x38;
constexpr uint8_t kSystemLock = 0x39;
constexpr uint8_t kExtendedMode = 0x43;    // 911 and 924: bit 2 the offset's bit 8
constexpr uint8_t kSystemControl = 0x51;   // bits 0-1 start bits 18-19, 2-3 window bits 4-5, 4-5 offset bits 8-9
constexpr uint8_t kHorizontalOverflow = 0x5D;  // bit 1 the display end's bit 8
constexpr uint8_t kColourMode = 0x67;      // bits 4-7 the pixel format
constexpr uint8_t kKey = 0x48;
constexpr uint8_t kSystemKey = 0xA5;
constexpr uint32_t kWindow = 0x10000;
// The first identifier of the chips with CRTC 51h (the 928 and later).
constexpr uint8_t kFirst928 = 0x90;

// The pixel formats of packed modes and their codes in CRTC 67h bits 4-7.
constexpr FormatCode kColourModes[] = {
    {Format::kDirect15, 0x3},
    {Format::kDirect16, 0x5},
    {Format::kDirect24, 0x7},
    {Format::kDirect32, 0xD},
};

// The VESA BIOS's modes: 640 x 480 in 16M colours as 212h with lines of 2048 bytes, and
// 800 x 600 in 16M colours four bytes a pixel.
constexpr std::array kVesaModes = {
    VesaMode{0x100, 640, 400, 8},         VesaMode{0x101, 640, 480, 8},
    VesaMode{0x102, 800, 600, 4},         VesaMode{0x103, 800, 600, 8},
    VesaMode{0x104, 1024, 768, 4},        VesaMode{0x105, 1024, 768, 8},
    VesaMode{0x106, 1280, 1024, 4},       VesaMode{0x107, 1280, 1024, 8},
    VesaMode{0x110, 640, 480, 15},        VesaMode{0x111, 640, 480, 16},
    VesaMode{0x113, 800, 600, 15},        VesaMode{0x114, 800, 600, 16},
    VesaMode{0x116, 1024, 768, 15},       VesaMode{0x117, 1024, 768, 16},
    VesaMode{0x119, 1280, 1024, 15},      VesaMode{0x11A, 1280, 1024, 16},
    VesaMode{0x212, 640, 480, 24, 24, 2048}, VesaMode{0x115, 800, 600, 24, 32, 3200},
};

bool HasSystemControl(const State& state) { return state.personality.chip_id >= kFirst928; }

// CRTC 36h from the memory: bit 5 set for 512 KB or less; bits 6-7 0 for 4 MB, 1 for 3 MB,
// 2 for 2 MB, 3 for 1 MB.
uint8_t Configuration(const State& state) {
    const uint32_t megabytes = static_cast<uint32_t>(state.vram.size() >> 20);
    const uint8_t size = static_cast<uint8_t>(megabytes >= 4 ? 0 : megabytes == 0 ? 3 : 4 - megabytes);
    return static_cast<uint8_t>((size << 6) | (state.vram.size() <= 512 * 1024 ? 0x20 : 0x00));
}

// The window number in 64 KB units of all planes.
uint32_t Bank(const State& state) {
    uint32_t bank = Bits(state.crtc[kBank], 0, 4);
    if (HasSystemControl(state)) bank |= Bits(state.crtc[kSystemControl], 2, 2) << 4;
    return bank;
}

class S3 final : public ChipFamily {
public:
    void Reset(State& state) const override {
        MarkPresent(state.crtc, 0x30, 0x3C);
        MarkPresent(state.crtc, 0x40, 0x4F);
        for (const uint8_t index : {uint8_t{0x50}, uint8_t{0x55}, kHorizontalOverflow, kColourMode}) {
            state.crtc.present.set(index);
        }
        if (HasSystemControl(state)) state.crtc.present.set(kSystemControl);
        state.crtc[kChipId] = state.personality.chip_id;
        state.crtc[kConfiguration] = Configuration(state);
    }

    bool WriteRegister(State& state, RegisterGroup group, uint8_t index, uint8_t) const override {
        if (group != RegisterGroup::kCrtc) return false;
        // Read-only, or locked: the write is lost.
        if (index == kChipId || index == kConfiguration) return true;
        if (index > kChipId && index <= 0x3F && index != kLock && index != kSystemLock) {
            return state.crtc[kLock] != kKey;
        }
        if (index >= 0x40) return state.crtc[kSystemLock] != kSystemKey;
        return false;
    }

    void RegisterWritten(State& state, RegisterGroup group, uint8_t index) const override {
        if (group == RegisterGroup::kCrtc &&
            (index == kMemoryControl || index == kBank || index == kSystemControl)) {
            UpdateWindow(state);
        }
    }

    void UpdateWindow(State& state) const override {
        const bool in_force = (state.crtc[kMemoryControl] & 0x01) != 0;
        state.window_base = in_force ? WindowOf(state, Bank(state), kWindow, true) : 0;
        state.read_window_base = state.window_base;
    }

    void ResetWindow(State& state) const override {
        state.crtc[kBank] &= 0xF0;
        state.crtc[kSystemControl] &= 0xF3;
        UpdateWindow(state);
    }

    Overflow DisplayOverflow(const State& state) const override {
        Overflow overflow;
        overflow.display_end_bit8 = static_cast<int>(Bits(state.crtc[kHorizontalOverflow], 1, 1));
        overflow.start_high = Bits(state.crtc[kMemoryControl], 4, 2);
        if (HasSystemControl(state)) {
            overflow.offset_high = static_cast<int>(Bits(state.crtc[kSystemControl], 4, 2));
            overflow.start_high |= Bits(state.crtc[kSystemControl], 0, 2) << 2;
        } else {
            overflow.offset_high = static_cast<int>(Bits(state.crtc[kExtendedMode], 2, 1));
        }
        return overflow;
    }

    Format PackedFormat(const State& state) const override {
        return FormatOfCode(kColourModes, Bits(state.crtc[kColourMode], 4, 4));
    }

    // The BIOS leaves both keys given after a switch, so that the registers it set can be
    // changed at once.
    void ProgramDisplay(State& state, int character_clocks, int offset, Format format) const override {
        state.crtc[kLock] = kKey;
        state.crtc[kSystemLock] = kSystemKey;
        state.crtc[kHorizontalOverflow] = static_cast<uint8_t>((state.crtc[kHorizontalOverflow] & ~0x02) |
                                                               (Bits(character_clocks - 1, 8, 1) << 1));
        state.crtc[kMemoryControl] &= 0xCF;
        if (HasSystemControl(state)) {
            state.crtc[kSystemControl] =
                static_cast<uint8_t>((state.crtc[kSystemControl] & 0x0C) | (Bits(offset, 8, 2) << 4));
        } else {
            state.crtc[kExtendedMode] =
                static_cast<uint8_t>((state.crtc[kExtendedMode] & ~0x04) | (Bits(offset, 8, 1) << 2));
        }
        state.crtc[kColourMode] =
            static_cast<uint8_t>((state.crtc[kColourMode] & 0x0F) | (CodeOfFormat(kColourModes, format) << 4));
    }

    std::span<const VesaMode> VesaModes() const override { return kVesaModes; }

    // 4F05h counts in 64 KB of the CPU's window (of one plane in planar modes); the chip's
    // window counts all four planes.
    void SetVesaWindow(State& state, uint16_t position) const override {
        const uint32_t bank = PlanarMemory(state) ? position * 4u : position;
        Unlocked(state, [&](uint16_t port) {
            WriteIndexed(state, port, kMemoryControl, ReadIndexed(state, port, kMemoryControl) | 0x09);
            WriteIndexed(state, port, kBank,
                         static_cast<uint8_t>((ReadIndexed(state, port, kBank) & 0xF0) | Bits(bank, 0, 4)));
            if (HasSystemControl(state)) {
                WriteIndexed(state, port, kSystemControl,
                             static_cast<uint8_t>((ReadIndexed(state, port, kSystemControl) & 0xF3) |
                                                  (Bits(bank, 4, 2) << 2)));
            }
        });
    }

    uint16_t VesaWindow(State& state) const override {
        uint32_t bank = 0;
        Unlocked(state, [&](uint16_t port) {
            bank = Bits(ReadIndexed(state, port, kBank), 0, 4);
            if (HasSystemControl(state)) bank |= Bits(ReadIndexed(state, port, kSystemControl), 2, 2) << 4;
        });
        return static_cast<uint16_t>(PlanarMemory(state) ? bank / 4 : bank);
    }

private:
    // Runs `access` with both keys given, then puts the locks back as they were.
    template <typename Access>
    static void Unlocked(State& state, Access access) {
        const uint16_t port = state.CrtcBase();
        const uint8_t lock = ReadIndexed(state, port, kLock);
        const uint8_t system_lock = ReadIndexed(state, port, kSystemLock);
        WriteIndexed(state, port, kLock, kKey);
        WriteIndexed(state, port, kSystemLock, kSystemKey);
        access(port);
        WriteIndexed(state, port, kSystemLock, system_lock);
        WriteIndexed(state, port, kLock, lock);
    }
};

}  // namespace

const ChipFamily& S3Family() {
    static const S3 family;
    return family;
}

}  // namespace machine::vga
