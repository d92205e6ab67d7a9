#include "machine/vga/private/chip_family.h"
#include "machine/vga/private/registers.h"

namespace machine::vga {

uint8_t ReadSequencerData3C5(State& state) {
    uint8_t value = 0;
    if (FamilyOf(state).ReadRegister(state, RegisterGroup::kSequencer, state.sequencer.index, value)) return value;
    return state.sequencer.Read();
}

void WriteSequencerData3C5(State& state, uint8_t value) {
    const ChipFamily& family = FamilyOf(state);
    const uint8_t index = state.sequencer.index;
    if (!family.WriteRegister(state, RegisterGroup::kSequencer, index, value)) state.sequencer.Write(value);
    family.RegisterWritten(state, RegisterGroup::kSequencer, index);
}

}  // namespace machine::vga
