// platform/ports.h and platform/interrupts.h on the machine: straight onto the bus.

#include "machine/bus.h"
#include "machine/machine.h"
#include "platform/interrupts.h"
#include "platform/ports.h"

namespace platform {

uint8_t InPort(uint16_t port) { return machine::CurrentMachine().bus.In(port); }
void OutPort(uint16_t port, uint8_t value) { machine::CurrentMachine().bus.Out(port, value); }

// Reads the low byte at port, then the high byte at port + 1, so a device sees two byte reads; at
// port FFFFh the high byte comes from 0000h.
uint16_t InPortWord(uint16_t port) {
    machine::Bus& bus = machine::CurrentMachine().bus;
    const uint8_t low = bus.In(port);
    return static_cast<uint16_t>(low | (bus.In(static_cast<uint16_t>(port + 1)) << 8));
}

// Low byte first, to port and then port + 1, in the same order InPortWord reads them.
void OutPortWord(uint16_t port, uint16_t value) {
    machine::Bus& bus = machine::CurrentMachine().bus;
    bus.Out(port, static_cast<uint8_t>(value));
    bus.Out(static_cast<uint16_t>(port + 1), static_cast<uint8_t>(value >> 8));
}

void Interrupt(uint8_t number, Registers& registers) {
    machine::CurrentMachine().bus.CallInterrupt(number, registers);
}

// The vector calls reach the bus through WorkingMachine, while the port, interrupt and far-call
// forwards use CurrentMachine.
InterruptHandler GetInterruptVector(uint8_t number) {
    return machine::WorkingMachine().bus.ProgramVector(number);
}

void SetInterruptVector(uint8_t number, InterruptHandler handler) {
    machine::WorkingMachine().bus.SetProgramVector(number, handler);
}

void CallFar(FarAddress entry, Registers& registers) {
    machine::CurrentMachine().bus.CallFar(entry, registers);
}

}  // namespace platform
