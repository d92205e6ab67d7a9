#include "cpu/cpu_identification.h"

#include "platform/cpu.h"

namespace {

constexpr uint16_t kFlagsHighNibble = 0xF000;    // bits 12-15
constexpr uint32_t kAlignmentCheck = 1u << 18;
constexpr uint32_t kIdentification = 1u << 21;

// Tries to invert one bit of the 32-bit flags, puts the flags back, and answers whether it
// changed. (The stack alignment a real POPFD needs is the platform's to keep.)
bool FlagCanBeInverted(uint32_t bit) {
    const uint32_t original = platform::ReadFlags32();
    const uint32_t changed = platform::LoadFlags32(original ^ bit);
    platform::LoadFlags32(original);
    return ((changed ^ original) & bit) != 0;
}

}  // namespace

uint16_t DetectCpu() {
    const uint16_t flags = platform::ReadFlags16();
    // An 8086 keeps bits 12-15 set whatever is loaded.
    if ((platform::LoadFlags16(flags & ~kFlagsHighNibble) & kFlagsHighNibble) == kFlagsHighNibble) return 1;
    // An 80286 in real mode keeps them clear.
    if ((platform::LoadFlags16(flags | kFlagsHighNibble) & kFlagsHighNibble) == 0) return 2;
    if (!FlagCanBeInverted(kAlignmentCheck)) return 3;
    if (!FlagCanBeInverted(kIdentification)) return 4;
    return static_cast<uint16_t>((platform::Cpuid(1).eax >> 8) & 0x0F);
}
