/*
 * Data port 3C5h of the sequencer: reads and writes go through the shared group helpers, given the
 * sequencer group and its registers.
 */
#include "machine/vga/private/chip_family.h"
#include "machine/vga/private/registers.h"

namespace machine::vga {

uint8_t ReadSequencerData3C5(State& state) { return ReadGroupData(state, RegisterGroup::kSequencer, state.sequencer); }

void WriteSequencerData3C5(State& state, uint8_t value) { WriteGroupData(state, RegisterGroup::kSequencer, state.sequencer, value); }

}  // namespace machine::vga
