#pragma once
// The memory size field of chips that report their smallest size shifted left by a two-bit
// code (256 KB to 2 MB, or 512 KB to 4 MB): the code of the largest of these sizes the
// adapter's memory holds.

#include <cstdint>

#include "machine/vga/private/state.h"

namespace machine::vga {

inline uint8_t MemoryShiftCode(const State& state, uint32_t smallest_kb) {
    uint8_t code = 0;
    while (code < 3 && (uint64_t{smallest_kb} * 1024 << (code + 1)) <= state.vram.size()) ++code;
    return code;
}

// 256 KB shifted left by the code: 256 KB, 512 KB, 1 MB or 2 MB.
inline uint8_t QuarterToTwoMegabytesCode(const State& state) { return MemoryShiftCode(state, 256); }

}  // namespace machine::vga
