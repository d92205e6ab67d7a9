#include "machine/vga/private/registers.h"

namespace machine::vga {

uint8_t ReadCrtcData3D5(State& state) { return state.crtc.Read(); }

void WriteCrtcData3D5(State& state, uint8_t value) {
    // Bit 7 of the vertical retrace end register (11h) write-protects registers 0-7.
    if (state.crtc.index <= 7 && (state.crtc[0x11] & 0x80)) {
        if (state.crtc.index == 7) {  // only the line compare bit stays writable
            state.crtc[7] = static_cast<uint8_t>((state.crtc[7] & ~0x10) | (value & 0x10));
        }
        return;
    }
    state.crtc.Write(value);
}

}  // namespace machine::vga
