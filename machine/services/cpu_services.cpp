// platform/cpu.h on the machine: the configured processor.

#include "machine/cpu/processor.h"
#include "machine/machine.h"
#include "platform/cpu.h"

namespace platform {

// Each call forwards to the processor object of WorkingMachine, so the flags and identification
// answers follow the processor the machine was set up with.
uint16_t ReadFlags16() { return machine::WorkingMachine().cpu->ReadFlags16(); }
uint16_t LoadFlags16(uint16_t value) { return machine::WorkingMachine().cpu->LoadFlags16(value); }
uint32_t LoadFlags32(uint32_t value) { return machine::WorkingMachine().cpu->LoadFlags32(value); }
uint32_t ReadFlags32() { return machine::WorkingMachine().cpu->ReadFlags32(); }
CpuidResult Cpuid(uint32_t function) { return machine::WorkingMachine().cpu->Cpuid(function); }

}  // namespace platform
