#pragma once
// I/O ports: the VGA and super-VGA registers (3C0h-3DFh and the chips' own), the timer
// (40h-43h) and the speaker gate (61h). An unconnected port reads FFh.

#include <cstdint>

namespace platform {

uint8_t InPort(uint16_t port);
void OutPort(uint16_t port, uint8_t value);
uint16_t InPortWord(uint16_t port);
// OUT DX,AX: the low byte goes to `port`, the high byte to `port` + 1 (index then data).
void OutPortWord(uint16_t port, uint16_t value);

}  // namespace platform
