// Port decoding of the adapter: which register group answers which port, the
// miscellaneous output and feature control registers, and the power-on register set.

#include "machine/vga/private/registers.h"
#include "machine/vga/private/scan_out.h"
#include "machine/vga/private/tseng.h"

namespace machine::vga {

namespace {

constexpr uint8_t kUnconnected = 0xFF;

void MarkPresent(IndexedRegisters& registers, int first, int last) {
    for (int index = first; index <= last; ++index) registers.present.set(index);
}

// A CRT controller port only answers at the address the miscellaneous output selects.
bool IsCrtcPort(const State& state, uint16_t port, uint16_t offset) {
    return port == state.CrtcBase() + offset;
}

bool IsStatusPort(const State& state, uint16_t port) {
    return port == state.CrtcBase() + 6;
}

// The Tseng chips' segment select (3CDh): the ET3000 keeps seven bits, the ET4000 eight.
void WriteSegmentSelect(State& state, uint8_t value) {
    state.segment_select = state.personality.family == Family::kEt3000 ? value & 0x7F : value;
    UpdateWindow(state);
}

// The Tseng key: 03h to 3BFh, then A0h to 3D8h.
void WriteKeyPort(State& state, uint16_t port, uint8_t value) {
    if (port == 0x3BF) state.tseng_key_stage = value == 0x03 ? 1 : 0;
    if (port == 0x3D8) state.tseng_key_stage = (state.tseng_key_stage >= 1 && value == 0xA0) ? 2 : 0;
}

}  // namespace

void ResetRegisters(State& state) {
    MarkPresent(state.sequencer, 0x00, 0x04);
    MarkPresent(state.crtc, 0x00, 0x18);
    MarkPresent(state.graphics, 0x00, 0x08);
    if (state.personality.family == Family::kVesa) {
        MarkPresent(state.sequencer, kWindowPositionLow, kWindowPositionLow + 1);
        MarkPresent(state.crtc, kVesaOverflow, kVesaPixelFormat);
    }
    if (state.personality.family == Family::kEt4000) {
        MarkPresent(state.crtc, 0x33, 0x33);  // extended start address
        MarkPresent(state.crtc, 0x35, 0x35);  // overflow high
        MarkPresent(state.crtc, 0x3F, 0x3F);  // horizontal overflow, offset bit 8
    }
    if (state.personality.family == Family::kEt3000) MarkPresent(state.crtc, 0x25, 0x25);  // overflow high
    state.misc_output = state.personality.monochrome ? 0x66 : 0x67;
}

bool AdapterHandlesPort(const State& state, uint16_t port) {
    (void)state;
    return port >= 0x3B0 && port <= 0x3DF;
}

uint8_t ReadAdapterPort(State& state, uint16_t port) {
    if (IsCrtcPort(state, port, 0)) return state.crtc.index;
    if (IsCrtcPort(state, port, 1)) return ReadCrtcData3D5(state);
    if (IsStatusPort(state, port)) return ReadInputStatus3DA(state);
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
        case 0x3CA: return state.feature_control;
        case 0x3CC: return state.misc_output;
        case 0x3CE: return state.graphics.index;
        case 0x3CF: return ReadGraphicsData3CF(state);
        case 0x3CD: return IsTsengFamily(state) ? state.segment_select : kUnconnected;
        default: return kUnconnected;
    }
}

void WriteAdapterPort(State& state, uint16_t port, uint8_t value) {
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
        case 0x3C2: state.misc_output = value; break;
        case 0x3C4: state.sequencer.index = value; break;
        case 0x3C5: WriteSequencerData3C5(state, value); break;
        case 0x3C6: if (has_dac) WritePixelMask3C6(state, value); break;
        case 0x3C7: if (has_dac) WriteDacReadIndex3C7(state, value); break;
        case 0x3C8: if (has_dac) WriteDacWriteIndex3C8(state, value); break;
        case 0x3C9: if (has_dac) WriteDacData3C9(state, value); break;
        case 0x3CE: state.graphics.index = value; break;
        case 0x3CF: WriteGraphicsData3CF(state, value); break;
        case 0x3CD:
            // The ET4000 takes a window only once the key has been given.
            if (state.personality.family == Family::kEt3000 || (state.personality.family == Family::kEt4000 &&
                                                                state.tseng_key_stage == 2)) {
                WriteSegmentSelect(state, value);
            }
            break;
        case 0x3BF:
        case 0x3D8:
            if (state.personality.family == Family::kEt4000) WriteKeyPort(state, port, value);
            break;
        default: break;
    }
}

}  // namespace machine::vga
