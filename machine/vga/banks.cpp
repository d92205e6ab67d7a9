// How each family's bank registers place the 64 KB window at A000h in video memory. The
// window is re-mapped once here, when a bank register changes, never per access.

#include "machine/vga/private/registers.h"

namespace machine::vga {

void UpdateWindow(State& state) {
    switch (state.personality.family) {
        case Family::kPlain:
            state.window_base = 0;
            break;
        case Family::kVesa: {
            // The window position, in units of the granularity, as the VESA BIOS wrote it.
            const uint32_t position = state.sequencer[kWindowPositionLow] |
                                      (state.sequencer[kWindowPositionLow + 1] << 8);
            state.window_base = position * state.personality.granularity_kb * 1024u;
            break;
        }
    }
}

}  // namespace machine::vga
