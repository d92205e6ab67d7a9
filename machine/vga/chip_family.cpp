// What every family shares: the standard VGA's answers where a family adds nothing, the
// table from a personality's family to its class, and the helpers the families use.

#include "machine/vga/private/chip_family.h"

#include "machine/machine.h"
#include "machine/vga/private/families.h"

namespace machine::vga {

namespace {

// A HiColor DAC's command register, bits 7-5: 101b 15-bit, 110b 16-bit, 111b 24-bit; 0 passes
// palette indices through.
constexpr FormatCode kHiColorDacCommands[] = {
    {Format::kDirect15, 0xA0},
    {Format::kDirect16, 0xC0},
    {Format::kDirect24, 0xE0},
};

}  // namespace

// The defaults below are the standard VGA's: no extra state to reset, and false from each port and
// register hook so the standard handling keeps the access.
void ChipFamily::Reset(State&) const {}

bool ChipFamily::ReadPort(State&, uint16_t, uint8_t&) const { return false; }
bool ChipFamily::WritePort(State&, uint16_t, uint8_t) const { return false; }

// As ReadGroupData and WriteGroupData show, false sends the access to the group's stored register
// array.
bool ChipFamily::ReadRegister(State&, RegisterGroup, uint8_t, uint8_t&) const { return false; }
bool ChipFamily::WriteRegister(State&, RegisterGroup, uint8_t, uint8_t) const { return false; }
// Hooks that a family overrides to react after a write, whoever stored it.
void ChipFamily::RegisterWritten(State&, RegisterGroup, uint8_t) const {}
void ChipFamily::MiscOutputWritten(State&) const {}

// Without banking, both reads and writes see video memory from offset 0.
void ChipFamily::UpdateWindow(State& state) const {
    state.window_base = 0;
    state.read_window_base = 0;
}

// The base only recomputes. ChipsTech overrides this to zero its window registers first.
void ChipFamily::ResetWindow(State& state) const { UpdateWindow(state); }

Overflow ChipFamily::DisplayOverflow(const State&) const { return {}; }

// Without a HiColor DAC, packed pixels are always 8-bit. With one, the command register's top
// three bits pick the format from the table above.
Format ChipFamily::PackedFormat(const State& state) const {
    if (!state.personality.hicolor_dac) return Format::kPacked8;
    return FormatOfCode(kHiColorDacCommands, state.dac.command & 0xE0);
}

// Only the format matters here: the DAC command is set to match it. The clock and offset arguments
// are for families that program extra registers.
void ChipFamily::ProgramDisplay(State& state, int, int, Format format) const {
    if (state.personality.hicolor_dac) state.dac.command = CodeOfFormat(kHiColorDacCommands, format);
}

std::span<const VendorMode> ChipFamily::Modes(const State&) const { return {}; }

// Vendor mode numbers are looked up in the family's own mode table, which is empty in the base.
bool ChipFamily::SetMode(State& state, uint8_t mode, bool clear_memory) const {
    return SetVendorMode(state, Modes(state), mode, clear_memory);
}
bool ChipFamily::Service(State&, platform::Registers&) const { return false; }
void ChipFamily::BuildRom(const State&, std::vector<uint8_t>&) const {}

// The standard VESA list, with no window to move: the setter does nothing and the window reads
// back as 0.
std::span<const VesaMode> ChipFamily::VesaModes() const { return StandardVesaModes(); }
void ChipFamily::SetVesaWindow(State&, uint16_t) const {}
uint16_t ChipFamily::VesaWindow(State&) const { return 0; }

// A function-local static, built once on first use and shared by every plain personality.
const ChipFamily& PlainFamily() {
    static const ChipFamily plain;
    return plain;
}

// ET3000 and ET4000 share one class. A value that matches no case falls through to the plain
// family.
const ChipFamily& FamilyOf(const State& state) {
    switch (state.personality.family) {
        case Family::kPlain: return PlainFamily();
        case Family::kVesa: return VesaFamily();
        case Family::kEt3000:
        case Family::kEt4000: return TsengFamily();
        case Family::kAti: return AtiFamily();
        case Family::kTrident: return TridentFamily();
        case Family::kGenoa: return GenoaFamily();
        case Family::kParadise: return ParadiseFamily();
        case Family::kVideo7: return Video7Family();
        case Family::kAhead: return AheadFamily();
        case Family::kChipsTech: return ChipsTechFamily();
        case Family::kCompaq: return CompaqFamily();
        case Family::kMxic: return MxicFamily();
        case Family::kRealtek: return RealtekFamily();
        case Family::kS3: return S3Family();
        case Family::kMatrox: return MatroxFamily();
        case Family::kOak: return OakFamily();
        case Family::kAdvanceLogic: return AdvanceLogicFamily();
    }
    return PlainFamily();
}

// The family may supply the value itself; otherwise the stored register at the current index is
// read.
uint8_t ReadGroupData(State& state, RegisterGroup group, IndexedRegisters& registers) {
    uint8_t value = 0;
    if (FamilyOf(state).ReadRegister(state, group, registers.index, value)) return value;
    return registers.Read();
}

// RegisterWritten runs whether or not the family absorbed the write. This lets a family such as
// ChipsTech recompute its window after a stored window register changes.
void WriteGroupData(State& state, RegisterGroup group, IndexedRegisters& registers, uint8_t value) {
    const ChipFamily& family = FamilyOf(state);
    const uint8_t index = registers.index;
    if (!family.WriteRegister(state, group, index, value)) registers.Write(value);
    family.RegisterWritten(state, group, index);
}

// Both ends are inclusive: first 0, last 2Fh marks 48 indices.
void MarkPresent(IndexedRegisters& registers, int first, int last) {
    for (int index = first; index <= last; ++index) registers.present.set(index);
}

// Sequencer memory mode bit 3 (chain-4) clear means planar memory.
bool PlanarMemory(const State& state) { return (state.sequencer[4] & 0x08) == 0; }

// Window register units become a byte offset. A count given in bytes of all four planes is divided
// by 4 in planar mode. For example, 3 units of 4 KB give 12288 bytes packed, or 3072 per plane.
uint32_t WindowOf(const State& state, uint32_t units, uint32_t unit_bytes, bool counts_all_planes) {
    const uint32_t bytes = units * unit_bytes;
    return counts_all_planes && PlanarMemory(state) ? bytes / 4 : bytes;
}

// The access goes through the bus so the port handlers see it. The guest's selected index is read
// first and written back, so code running in the guest finds its index untouched. The data port is
// taken as index_port + 1.
uint8_t ReadIndexed(State& state, uint16_t index_port, uint8_t index) {
    Bus& bus = state.machine.bus;
    const uint8_t saved = bus.In(index_port);
    bus.Out(index_port, index);
    const uint8_t value = bus.In(static_cast<uint16_t>(index_port + 1));
    bus.Out(index_port, saved);
    return value;
}

// The write counterpart of ReadIndexed, with the same save and restore of the selected index.
void WriteIndexed(State& state, uint16_t index_port, uint8_t index, uint8_t value) {
    Bus& bus = state.machine.bus;
    const uint8_t saved = bus.In(index_port);
    bus.Out(index_port, index);
    bus.Out(static_cast<uint16_t>(index_port + 1), value);
    bus.Out(index_port, saved);
}

}  // namespace machine::vga
