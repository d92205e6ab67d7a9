#include "machine/vga/private/registers.h"

namespace machine::vga {

uint8_t ReadAttributeIndex3C0(State& state) { return state.attribute.index; }

void WriteAttribute3C0(State& state, uint8_t value) {
    AttributeController& attribute = state.attribute;
    if (!attribute.expect_data) {
        attribute.index = value & 0x3F;
    } else {
        const uint8_t index = attribute.index & 0x1F;
        if (index < attribute.value.size()) {
            // Palette registers are 6 bits wide.
            attribute.value[index] = index < 16 ? (value & 0x3F) : value;
        }
    }
    attribute.expect_data = !attribute.expect_data;
}

uint8_t ReadAttributeData3C1(State& state) {
    const uint8_t index = state.attribute.index & 0x1F;
    return index < state.attribute.value.size() ? state.attribute.value[index] : 0;
}

uint8_t ReadInputStatus3DA(State& state) {
    state.attribute.expect_data = false;
    // Display enable (bit 0) and vertical retrace (bit 3) change from read to read, so that
    // software waiting for either edge of the retrace goes on.
    const uint32_t reads = ++state.status_reads;
    return static_cast<uint8_t>((reads & 1) | ((reads & 2) ? 0x08 : 0));
}

}  // namespace machine::vga
