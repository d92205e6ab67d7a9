#include "machine/vga/private/chip_family.h"
#include "machine/vga/private/registers.h"

namespace machine::vga {

uint8_t ReadGraphicsData3CF(State& state) {
    uint8_t value = 0;
    if (FamilyOf(state).ReadRegister(state, RegisterGroup::kGraphics, state.graphics.index, value)) return value;
    return state.graphics.Read();
}

void WriteGraphicsData3CF(State& state, uint8_t value) {
    const ChipFamily& family = FamilyOf(state);
    const uint8_t index = state.graphics.index;
    if (!family.WriteRegister(state, RegisterGroup::kGraphics, index, value)) state.graphics.Write(value);
    family.RegisterWritten(state, RegisterGroup::kGraphics, index);
}

}  // namespace machine::vga
