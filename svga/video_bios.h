#pragma once
// Small helpers for the driver's interrupt 10h calls.

#include <cstdint>

#include "platform/registers.h"

// Interrupt 10h with ES:DI at a buffer (plain calls: platform::VideoBios).
platform::Registers CallVideoBiosWithBuffer(uint16_t ax, uint16_t cx, uint16_t es, uint16_t di);

// Indexed registers: write the index to `port`, the value at `port` + 1.
uint8_t ReadReg(uint16_t port, uint8_t index);
void WriteReg(uint16_t port, uint8_t index, uint8_t value);
// Read-modify-write of an indexed register: keep the bits of `keep`, then OR `set`.
void ModifyReg(uint16_t port, uint8_t index, uint8_t keep, uint8_t set);
