// How each family's bank registers place the 64 KB window at A000h in video memory. The
// window is re-mapped once here, when a bank register changes, never per access.

#include "machine/vga/private/registers.h"

namespace machine::vga {

void UpdateWindow(State& state) {
    constexpr uint32_t kWindow = 0x10000;
    const uint8_t segment = state.segment_select;
    switch (state.personality.family) {
        case Family::kPlain:
            state.window_base = 0;
            state.read_window_base = 0;
            break;
        case Family::kVesa: {
            // The window position, in units of the granularity, as the VESA BIOS wrote it.
            const uint32_t position = state.sequencer[kWindowPositionLow] |
                                      (state.sequencer[kWindowPositionLow + 1] << 8);
            state.window_base = position * state.personality.granularity_kb * 1024u;
            state.read_window_base = state.window_base;
            break;
        }
        case Family::kEt3000:
            // Bits 0-2 the write window, 3-5 the read window, 64 KB each.
            state.window_base = (segment & 0x07) * kWindow;
            state.read_window_base = ((segment >> 3) & 0x07) * kWindow;
            break;
        case Family::kEt4000:
            // Bits 0-3 the write window, 4-7 the read window.
            state.window_base = (segment & 0x0F) * kWindow;
            state.read_window_base = (segment >> 4) * kWindow;
            break;
    }
}

}  // namespace machine::vga
