#include "machine/vga/private/chip_family.h"
#include "machine/vga/private/registers.h"

namespace machine::vga {

uint8_t ReadCrtcData3D5(State& state) { return ReadGroupData(state, RegisterGroup::kCrtc, state.crtc); }

void WriteCrtcData3D5(State& state, uint8_t value) {
    const uint8_t index = state.crtc.index;
    // Bit 7 of the vertical retrace end register (11h) write-protects registers 0-7.
    if (index <= 7 && (state.crtc[0x11] & 0x80)) {
        if (index == 7) {  // only the line compare bit stays writable
            state.crtc[7] = static_cast<uint8_t>((state.crtc[7] & ~0x10) | (value & 0x10));
        }
        return;
    }
    WriteGroupData(state, RegisterGroup::kCrtc, state.crtc, value);
}

}  // namespace machine::vga
