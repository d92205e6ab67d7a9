/*
 * Wraps interrupt 10h calls that pass a buffer in ES:DI, and gives read, write and
 * read-modify-write access to indexed VGA registers. The attribute controller at 3C0h differs: a
 * read of 3DAh resets its flip-flop, after which 3C0h takes the index and then the value.
 */
#include "svga/video_bios.h"

#include "platform/interrupts.h"
#include "platform/ports.h"

// Answers the registers as the interrupt left them, so a caller can read status from AX.
platform::Registers CallVideoBiosWithBuffer(uint16_t ax, uint16_t cx, uint16_t es, uint16_t di) {
    platform::Registers registers;
    registers.ax = ax;
    registers.cx = cx;
    registers.es = es;
    registers.di = di;
    platform::Interrupt(0x10, registers);
    return registers;
}

namespace {

constexpr uint16_t kAttributePort = 0x3C0;
constexpr uint16_t kInputStatus = 0x3DA;

}  // namespace

uint8_t ReadReg(uint16_t port, uint8_t index) {
    if (port == kAttributePort) {
        platform::InPort(kInputStatus);  // reset the index/data flip-flop
        platform::OutPort(port, index);
        // Reads take the data from 3C1h, while writes go back to 3C0h itself.
        return platform::InPort(port + 1);
    }
    platform::OutPort(port, index);
    return platform::InPort(port + 1);
}

void WriteReg(uint16_t port, uint8_t index, uint8_t value) {
    if (port == kAttributePort) {
        platform::InPort(kInputStatus);
        platform::OutPort(port, index);
        platform::OutPort(port, value);
        return;
    }
    platform::OutPort(port, index);
    platform::OutPort(port + 1, value);
}

// Example: register value ABh, keep F0h, set 05h gives A5h.
void ModifyReg(uint16_t port, uint8_t index, uint8_t keep, uint8_t set) {
    WriteReg(port, index, static_cast<uint8_t>((ReadReg(port, index) & keep) | set));
}
