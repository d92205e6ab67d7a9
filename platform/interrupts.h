#pragma once
// Software interrupts and far calls into BIOS and driver code:
//   10h video BIOS (text services, modes, palette, DAC, VESA 4Fxxh, vendor extensions)
//   16h keyboard BIOS (00h read, 01h status with ZF, 02h shift flags)
//   17h printer BIOS (00h print a byte, 01h initialise, 02h status)
//   1Ah clock (00h tick count)
//   2Fh multiplex (4300h XMS present, 4310h XMS entry point in ES:BX)
// Vectors are host functions; the program installs its critical-error (24h) and
// Ctrl-Break (1Bh) handlers through SetInterruptVector.

#include <cstdint>

#include "platform/memory.h"
#include "platform/registers.h"

namespace platform {

using InterruptHandler = void (*)(Registers& registers);

void Interrupt(uint8_t number, Registers& registers);

InterruptHandler GetInterruptVector(uint8_t number);
void SetInterruptVector(uint8_t number, InterruptHandler handler);

// A far call to an entry point the machine handed out (the XMS driver's).
void CallFar(FarAddress entry, Registers& registers);

// The video BIOS (interrupt 10h) with AX, BX, CX, DX and ES set and the other registers
// zero; answers the registers it returns.
inline Registers VideoBios(uint16_t ax, uint16_t bx = 0, uint16_t cx = 0, uint16_t dx = 0, uint16_t es = 0) {
    Registers registers;
    registers.ax = ax;
    registers.bx = bx;
    registers.cx = cx;
    registers.dx = dx;
    registers.es = es;
    Interrupt(0x10, registers);
    return registers;
}

}  // namespace platform
