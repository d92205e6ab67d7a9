#include "machine/cpu/processor.h"

namespace machine::cpu {

namespace {
constexpr uint32_t kArithmeticAndControl = 0x0FD5;  // CF PF AF ZF SF TF IF DF OF
constexpr uint32_t kIoplAndNestedTask = 0x7000;    // bits 12-14
constexpr uint32_t kAlignmentCheck = 1u << 18;
constexpr uint32_t kIdentification = 1u << 21;
constexpr uint32_t kAlwaysOne = 0x0002;
constexpr uint32_t kAlwaysOneOn8086 = 0xF000;
}  // namespace

Processor::Processor(uint8_t family) : family_(family) { flags_ = Settle(flags_); }

uint32_t Processor::WritableFlags() const {
    uint32_t writable = kArithmeticAndControl;
    if (family_ >= 3) writable |= kIoplAndNestedTask;
    if (family_ >= 4) writable |= kAlignmentCheck;
    if (family_ >= 5) writable |= kIdentification;
    return writable;
}

uint32_t Processor::Settle(uint32_t value) const {
    uint32_t settled = (value & WritableFlags()) | kAlwaysOne;
    if (family_ <= 1) settled |= kAlwaysOneOn8086;
    return settled;
}

uint16_t Processor::LoadFlags16(uint16_t value) {
    // POPF leaves the upper half of the 32-bit register alone.
    flags_ = (flags_ & 0xFFFF0000u & WritableFlags()) | Settle(value);
    return ReadFlags16();
}

uint32_t Processor::LoadFlags32(uint32_t value) {
    flags_ = Settle(value);
    return flags_;
}

platform::CpuidResult Processor::Cpuid(uint32_t function) const {
    platform::CpuidResult result;
    if (family_ < 5) return result;  // no such instruction: callers check bit 21 first
    if (function == 0) {
        result.eax = 1;  // the highest function; no maker's name
    } else if (function == 1) {
        // Family in bits 8-11 (15 and up go to the extended family field, bits 20-27).
        const uint32_t family = family_ < 15 ? family_ : 15;
        const uint32_t extended = family_ < 15 ? 0 : family_ - 15;
        result.eax = extended << 20 | family << 8;
    }
    return result;
}

}  // namespace machine::cpu
