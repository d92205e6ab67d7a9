#include "machine/vga/private/registers.h"

namespace machine::vga {

uint8_t ReadGraphicsData3CF(State& state) { return state.graphics.Read(); }

void WriteGraphicsData3CF(State& state, uint8_t value) { state.graphics.Write(value); }

}  // namespace machine::vga
