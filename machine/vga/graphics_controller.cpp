/*
 * Port 3CFh reads and writes the graphics controller register that its index selects, through the
 * shared routines that serve every indexed register group.
 */
#include "machine/vga/private/chip_family.h"
#include "machine/vga/private/registers.h"

namespace machine::vga {

uint8_t ReadGraphicsData3CF(State& state) { return ReadGroupData(state, RegisterGroup::kGraphics, state.graphics); }

void WriteGraphicsData3CF(State& state, uint8_t value) { WriteGroupData(state, RegisterGroup::kGraphics, state.graphics, value); }

}  // namespace machine::vga
