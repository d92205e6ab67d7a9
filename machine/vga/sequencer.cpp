#include "machine/vga/private/registers.h"

namespace machine::vga {

uint8_t ReadSequencerData3C5(State& state) { return state.sequencer.Read(); }

void WriteSequencerData3C5(State& state, uint8_t value) {
    state.sequencer.Write(value);
    const uint8_t index = state.sequencer.index;
    if (index == kWindowPositionLow || index == kWindowPositionLow + 1) UpdateWindow(state);
}

}  // namespace machine::vga
