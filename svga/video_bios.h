#pragma once
// Small helpers for the driver's interrupt 10h calls.

#include <cstdint>

#include "platform/registers.h"

platform::Registers CallVideoBios(uint16_t ax, uint16_t bx = 0, uint16_t cx = 0, uint16_t dx = 0);
// The same with ES:DI at a buffer.
platform::Registers CallVideoBiosWithBuffer(uint16_t ax, uint16_t cx, uint16_t es, uint16_t di);

// Indexed registers: write the index to `port`, the value at `port` + 1.
uint8_t ReadReg(uint16_t port, uint8_t index);
void WriteReg(uint16_t port, uint8_t index, uint8_t value);
// Read-modify-write of an indexed register: keep the bits of `keep`, then OR `set`.
void ModifyReg(uint16_t port, uint8_t index, uint8_t keep, uint8_t set);
