// platform/cpu.h on the machine: the configured processor.

#include "machine/cpu/processor.h"
#include "machine/machine.h"
#include "platform/cpu.h"

namespace platform {

uint16_t ReadFlags16() { return machine::CurrentMachine().cpu->ReadFlags16(); }
uint16_t LoadFlags16(uint16_t value) { return machine::CurrentMachine().cpu->LoadFlags16(value); }
uint32_t LoadFlags32(uint32_t value) { return machine::CurrentMachine().cpu->LoadFlags32(value); }
uint32_t ReadFlags32() { return machine::CurrentMachine().cpu->ReadFlags32(); }
CpuidResult Cpuid(uint32_t function) { return machine::CurrentMachine().cpu->Cpuid(function); }

}  // namespace platform
