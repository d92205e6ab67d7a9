#pragma once
// What the processor lets software do with its flags, and its identification instruction.

#include <cstdint>

namespace platform {

// PUSHF: the 16-bit flags register as it is.
uint16_t ReadFlags16();
// PUSHF/POPF: load the 16-bit flags register with `value` and read back what sticks.
uint16_t LoadFlags16(uint16_t value);
// PUSHFD/POPFD on the 32-bit flags (with SP aligned); 386 and later only.
uint32_t LoadFlags32(uint32_t value);
uint32_t ReadFlags32();

struct CpuidResult {
    uint32_t eax = 0, ebx = 0, ecx = 0, edx = 0;
};
CpuidResult Cpuid(uint32_t function);

}  // namespace platform
