// Port decoding of the adapter: which register group answers which port, the
// miscellaneous output and feature control registers, and the power-on register set. Ports
// the standard registers leave alone go to the chip family.

#include "machine/vga/private/chip_family.h"
#include "machine/vga/private/registers.h"

namespace machine::vga {

namespace {

// Every bit high, as a port nothing drives reads. It is the answer for DAC ports on adapters
// without a DAC, and the value left when a family does not answer a port.
constexpr uint8_t kUnconnected = 0xFF;

// A CRT controller port only answers at the address the miscellaneous output selects.
bool IsCrtcPort(const State& state, uint16_t port, uint16_t offset) {
    // Misc output 67h has bit 0 set, so the index answers at 3D4h and data at 3D5h; a read of 3B4h
    // then falls through the switch to the family.
    return port == state.CrtcBase() + offset;
}

bool IsStatusPort(const State& state, uint16_t port) {
    // Input status 1 sits six above the CRTC index: 3DAh with colour addressing, 3BAh with
    // monochrome. A write to the same port sets feature control instead.
    return port == state.CrtcBase() + 6;
}

bool IsExtendedPort(const State& state, uint16_t port, uint16_t offset) {
    // A family without its own group reports index port 0, which this rejects so that ports 0 and
    // 1 are never claimed.
    const uint16_t index_port = FamilyOf(state).ExtendedIndexPort();
    return index_port != 0 && port == index_port + offset;
}

uint8_t ReadFamilyPort(State& state, uint16_t port) {
    // The family's own index and data ports are checked before its other ports. Data goes through
    // ReadGroupData, so the family answers first and the register file second.
    if (IsExtendedPort(state, port, 0)) return FamilyOf(state).ReadExtendedIndex(state);
    if (IsExtendedPort(state, port, 1)) return ReadGroupData(state, RegisterGroup::kExtended, state.extended);
    // The family leaves `value` untouched when it does not answer, so such a port reads FFh
    // without looking at ReadPort's result.
    uint8_t value = kUnconnected;
    FamilyOf(state).ReadPort(state, port, value);
    return value;
}

void WriteFamilyPort(State& state, uint16_t port, uint8_t value) {
    if (IsExtendedPort(state, port, 0)) {
        // Writing the index only stores it; family hooks run on the data port.
        state.extended.index = value;
    } else if (IsExtendedPort(state, port, 1)) {
        WriteGroupData(state, RegisterGroup::kExtended, state.extended, value);
    } else {
        FamilyOf(state).WritePort(state, port, value);
    }
}

}  // namespace

// Sequencer 0-4, CRTC 0-18h and graphics 0-8 keep what is written, and other indices read 0 unless
// the family marks them. The family's Reset runs last, after the standard marks and misc output
// are in place.
void ResetRegisters(State& state) {
    MarkPresent(state.sequencer, 0x00, 0x04);
    MarkPresent(state.crtc, 0x00, 0x18);
    MarkPresent(state.graphics, 0x00, 0x08);
    // 66h clears bit 0, which puts the CRTC at 3B4h for a monochrome display; 67h sets it for
    // 3D4h.
    state.misc_output = state.personality.monochrome ? 0x66 : 0x67;
    FamilyOf(state).Reset(state);
}

bool AdapterHandlesPort(const State& state, uint16_t port) {
    // The whole standard range is claimed, including ports the switches never name; those go on to
    // the family.
    if (port >= 0x3B0 && port <= 0x3DF) return true;
    for (const PortRange& range : FamilyOf(state).ExtraPorts()) {
        if (port >= range.first && port <= range.last) return true;
    }
    return false;
}

uint8_t ReadAdapterPort(State& state, uint16_t port) {
    // The CRTC and status checks come before the switch because their addresses move with misc
    // output bit 0.
    if (IsCrtcPort(state, port, 0)) return state.crtc.index;
    if (IsCrtcPort(state, port, 1)) return ReadCrtcData3D5(state);
    if (IsStatusPort(state, port)) return ReadInputStatus3DA(state);
    // EGA and MDA personalities have no DAC, so its ports read FFh and writes to them are dropped.
    const bool has_dac = !state.IsEga() && !state.IsMda();
    switch (port) {
        case 0x3C0: return ReadAttributeIndex3C0(state);
        case 0x3C1: return ReadAttributeData3C1(state);
        case 0x3C2: return 0x10;  // input status 0: the monitor sense line reads colour
        case 0x3C3: return 0x01;  // the video subsystem is enabled
        case 0x3C4: return state.sequencer.index;
        case 0x3C5: return ReadSequencerData3C5(state);
        case 0x3C6: return has_dac ? ReadPixelMask3C6(state) : kUnconnected;
        case 0x3C7: return has_dac ? ReadDacState3C7(state) : kUnconnected;
        case 0x3C8: return has_dac ? ReadDacWriteIndex3C8(state) : kUnconnected;
        case 0x3C9: return has_dac ? ReadDacData3C9(state) : kUnconnected;
        // Feature control is written at the status port but read back here.
        case 0x3CA: return state.feature_control;
        case 0x3CC: return state.misc_output;
        case 0x3CE: return state.graphics.index;
        case 0x3CF: return ReadGraphicsData3CF(state);
        default: return ReadFamilyPort(state, port);
    }
}

void WriteAdapterPort(State& state, uint16_t port, uint8_t value) {
    // The generation counter goes up on every write, even one that changes nothing or that nothing
    // answers.
    state.Touch();
    if (IsCrtcPort(state, port, 0)) {
        state.crtc.index = value;
        return;
    }
    if (IsCrtcPort(state, port, 1)) {
        WriteCrtcData3D5(state, value);
        return;
    }
    if (IsStatusPort(state, port)) {
        state.feature_control = value;
        return;
    }
    const bool has_dac = !state.IsEga() && !state.IsMda();
    switch (port) {
        case 0x3C0: WriteAttribute3C0(state, value); break;
        case 0x3C2:
            // The value is stored before the family hook runs, so the hook, and CrtcBase, see the
            // new value.
            state.misc_output = value;
            FamilyOf(state).MiscOutputWritten(state);
            break;
        case 0x3C4: state.sequencer.index = value; break;
        case 0x3C5: WriteSequencerData3C5(state, value); break;
        case 0x3C6: if (has_dac) WritePixelMask3C6(state, value); break;
        case 0x3C7: if (has_dac) WriteDacReadIndex3C7(state, value); break;
        case 0x3C8: if (has_dac) WriteDacWriteIndex3C8(state, value); break;
        case 0x3C9: if (has_dac) WriteDacData3C9(state, value); break;
        case 0x3CE: state.graphics.index = value; break;
        case 0x3CF: WriteGraphicsData3CF(state, value); break;
        // Ports not named above go to the family, including 3C1h, 3CAh and 3CCh on writes, since
        // those are read-only here.
        default: WriteFamilyPort(state, port, value); break;
    }
}

}  // namespace machine::vga
