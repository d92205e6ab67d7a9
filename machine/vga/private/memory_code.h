#pragma once
// The memory size field of chips that report 256 KB shifted left by a two-bit code (256 KB,
// 512 KB, 1 MB or 2 MB): the code of the largest of these the adapter's memory holds.

#include <cstdint>

#include "machine/vga/private/state.h"

namespace machine::vga {

inline uint8_t QuarterToTwoMegabytesCode(const State& state) {
    uint8_t code = 0;
    while (code < 3 && (0x40000u << (code + 1)) <= state.vram.size()) ++code;
    return code;
}

}  // namespace machine::vga
