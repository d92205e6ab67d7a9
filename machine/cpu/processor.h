#pragma once
// The processor as far as software can tell generations apart: which bits of the flags
// register it lets software change, and (family 5 on) its identification instruction.
//   8086:   bits 12-15 of the flags always read 1
//   80286:  bits 12-15 always read 0 in real mode
//   80386:  IOPL and NT (12-14) can be changed; the alignment-check bit 18 cannot
//   80486:  bit 18 can be changed; the identification bit 21 cannot (early models)
//   later:  bit 21 can be changed, and the identification instruction answers the family

#include <cstdint>

#include "platform/cpu.h"

namespace machine::cpu {

class Processor {
public:
    explicit Processor(uint8_t family);

    uint8_t family() const { return family_; }
    uint16_t ReadFlags16() const { return static_cast<uint16_t>(flags_); }
    uint16_t LoadFlags16(uint16_t value);
    uint32_t ReadFlags32() const { return flags_; }
    uint32_t LoadFlags32(uint32_t value);
    platform::CpuidResult Cpuid(uint32_t function) const;

private:
    // The bits of the flags register a POPF(D) in real mode can change on this generation.
    uint32_t WritableFlags() const;
    uint32_t Settle(uint32_t value) const;

    const uint8_t family_;
    uint32_t flags_ = 0x0002;  // bit 1 always reads 1
};

}  // namespace machine::cpu
