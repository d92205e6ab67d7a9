/*
 * Serves the DAC ports: 3C7h and 3C8h set the read or the write index and the direction, 3C9h
 * steps through an entry's three components, and 3C6h is the pixel mask. Every access except a
 * pixel mask read that finds the hidden register closed zeroes the mask read count, so only four
 * of those reads in a row open the hidden command register.
 */
#include "machine/vga/private/registers.h"

namespace machine::vga {

namespace {

// Four reads of the pixel mask in a row open the hidden command register of a HiColor DAC;
// any other DAC access closes it again.
bool HiddenRegisterOpen(const State& state) {
    return state.personality.hicolor_dac && state.dac.mask_reads >= 4;
}

}  // namespace

uint8_t ReadPixelMask3C6(State& state) {
    // Once open, further reads return the command without counting, so it stays open until another
    // access.
    if (HiddenRegisterOpen(state)) return state.dac.command;
    ++state.dac.mask_reads;
    return state.dac.pixel_mask;
}

void WritePixelMask3C6(State& state, uint8_t value) {
    if (HiddenRegisterOpen(state)) {
        state.dac.command = value;
        // Writing the command closes the hidden register again.
        state.dac.mask_reads = 0;
        return;
    }
    state.dac.mask_reads = 0;
    state.dac.pixel_mask = value;
}

uint8_t ReadDacState3C7(State& state) {
    state.dac.mask_reads = 0;
    // Reports 3 after a read index was set and 0 after a write index.
    return state.dac.reading ? 0x03 : 0x00;
}

void WriteDacReadIndex3C7(State& state, uint8_t value) {
    state.dac.mask_reads = 0;
    state.dac.read_index = value;
    state.dac.component = 0;
    state.dac.reading = true;
}

uint8_t ReadDacWriteIndex3C8(State& state) {
    state.dac.mask_reads = 0;
    return state.dac.write_index;
}

void WriteDacWriteIndex3C8(State& state, uint8_t value) {
    state.dac.mask_reads = 0;
    state.dac.write_index = value;
    state.dac.component = 0;
    state.dac.reading = false;
}

uint8_t ReadDacData3C9(State& state) {
    Dac& dac = state.dac;
    dac.mask_reads = 0;
    // Entries are three bytes, e.g. read index 5, component 2 reads byte 17.
    const uint8_t value = dac.rgb[dac.read_index * 3 + dac.component];
    if (++dac.component == 3) {
        dac.component = 0;
        ++dac.read_index;
    }
    return value;
}

void WriteDacData3C9(State& state, uint8_t value) {
    Dac& dac = state.dac;
    dac.mask_reads = 0;
    // Only 6 bits per component are kept: 0xFF is stored as 3Fh.
    dac.rgb[dac.write_index * 3 + dac.component] = value & 0x3F;
    if (++dac.component == 3) {
        dac.component = 0;
        ++dac.write_index;
    }
}

}  // namespace machine::vga
