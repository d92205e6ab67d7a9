#pragma once
// What a super-VGA chip family adds to the standard VGA. One class per family, each in a
// file of its own (tseng.cpp, s3.cpp, ...), answers for its extended registers with their
// locks and identifiers, the bank registers that place the A000h window, the overflow and
// depth registers the display is read from, its BIOS modes and vendor calls, and what its
// ROM holds. The standard register groups, the BIOS and the renderer ask the family of the
// adapter's personality through FamilyOf and know no family by name.

#include <cstdint>
#include <span>
#include <vector>

#include "machine/vga/private/display_registers.h"
#include "machine/vga/private/state.h"
#include "machine/vga/private/vendor_modes.h"
#include "machine/vga/private/vesa_modes.h"
#include "platform/registers.h"

namespace machine::vga {

// The standard indexed register groups a family extends with registers of its own, and
// the family's own group behind ExtendedIndexPort.
enum class RegisterGroup : uint8_t { kSequencer, kCrtc, kGraphics, kExtended };

// A range of ports outside 3B0h-3DFh the family answers.
struct PortRange {
    uint16_t first;
    uint16_t last;
};

class ChipFamily {
public:
    virtual ~ChipFamily() = default;

    // Power-on: which extended registers exist and what they hold (identifiers, the memory
    // size fields, which follow the adapter's video memory).
    virtual void Reset(State& state) const;

    // Index port of the family's own register group (data at the next port), 0 for none.
    virtual uint16_t ExtendedIndexPort() const { return 0; }
    // What the index port of that group reads (some chips show their identifier there).
    virtual uint8_t ReadExtendedIndex(const State& state) const { return state.extended.index; }
    // Ports outside 3B0h-3DFh the family answers; reached through ReadPort and WritePort.
    virtual std::span<const PortRange> ExtraPorts() const { return {}; }

    // A port the standard registers do not answer (3BFh, 3CDh, 3D6h, ...): true when the
    // family does.
    virtual bool ReadPort(State& state, uint16_t port, uint8_t& value) const;
    virtual bool WritePort(State& state, uint16_t port, uint8_t value) const;

    // Data of an indexed register: true when the family answers the access itself (a lock,
    // a read-only identifier, a side effect); false leaves it to the register file, where
    // only the registers marked present keep what is written.
    virtual bool ReadRegister(State& state, RegisterGroup group, uint8_t index, uint8_t& value) const;
    virtual bool WriteRegister(State& state, RegisterGroup group, uint8_t index, uint8_t value) const;
    // After any write to a register of `group`, or to the miscellaneous output (`misc`):
    // the family re-maps the window when a bank register changed.
    virtual void RegisterWritten(State& state, RegisterGroup group, uint8_t index) const;
    virtual void MiscOutputWritten(State& state) const;

    // Where A000h reads and writes, from the bank registers: sets `window_base` and
    // `read_window_base` (plane addresses in planar modes).
    virtual void UpdateWindow(State& state) const;
    // A mode switch starts at window 0, for reads and writes.
    virtual void ResetWindow(State& state) const;

    // The display: the family's overflow bits, and the pixel format of a packed-pixel mode
    // (by default the HiColor DAC's command register where there is one, else 8 bits).
    virtual Overflow DisplayOverflow(const State& state) const;
    virtual Format PackedFormat(const State& state) const;
    // A mode switch writes the same: overflow and depth registers (and the DAC's command).
    virtual void ProgramDisplay(State& state, int character_clocks, int offset, Format format) const;

    // The family's own BIOS modes, and AH=00h for one of them: false when it has no such mode
    // (or it does not fit the memory). By default the mode is looked up in Modes.
    virtual std::span<const VendorMode> Modes(const State& state) const;
    virtual bool SetMode(State& state, uint8_t mode, bool clear_memory) const;
    // A vendor BIOS call (interrupt 10h): true when the family answered it.
    virtual bool Service(State& state, platform::Registers& registers) const;
    // What the family's ROM holds beyond the common part (signatures, identifiers).
    virtual void BuildRom(const State& state, std::vector<uint8_t>& rom) const;

    // The VESA BIOS of a family that has one: its modes, and how 4F05h places the window
    // (through the family's own bank registers, on the bus as the BIOS would).
    virtual std::span<const VesaMode> VesaModes() const;
    virtual void SetVesaWindow(State& state, uint16_t position) const;
    virtual uint16_t VesaWindow(State& state) const;
};

// The family of the adapter's personality.
const ChipFamily& FamilyOf(const State& state);

// Bits `first` up to `first` + `count` - 1 of `value`.
inline uint32_t Bits(uint32_t value, int first, int count) { return (value >> first) & ((1u << count) - 1); }

// The data port of an indexed group: the family answers first, then the register file.
uint8_t ReadGroupData(State& state, RegisterGroup group, IndexedRegisters& registers);
void WriteGroupData(State& state, RegisterGroup group, IndexedRegisters& registers, uint8_t value);

// Which registers of a group exist.
void MarkPresent(IndexedRegisters& registers, int first, int last);

// The window from a bank register that counts `unit` bytes of video memory as the chip
// addresses it: the same in planar modes (the chip counts per plane), or divided among the
// four planes for chips whose bank counts bytes of all planes together.
uint32_t WindowOf(const State& state, uint32_t units, uint32_t unit_bytes, bool counts_all_planes);

// The mode in force lays out memory in planes (chain-4 off).
bool PlanarMemory(const State& state);

// Reads and writes of the standard indexed groups on the bus, for a BIOS that programs the
// family's registers as the real one does.
uint8_t ReadIndexed(State& state, uint16_t index_port, uint8_t index);
void WriteIndexed(State& state, uint16_t index_port, uint8_t index, uint8_t value);

}  // namespace machine::vga
