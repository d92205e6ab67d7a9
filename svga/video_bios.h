#pragma once
// Small helpers for the driver's interrupt 10h calls.

#include <cstdint>

#include "platform/registers.h"

// Interrupt 10h with ES:DI at a buffer (plain calls: platform::VideoBios).
platform::Registers CallVideoBiosWithBuffer(uint16_t ax, uint16_t cx, uint16_t es, uint16_t di);

// The index ports of the register groups the driver and the chip probes reach (data at +1).
inline constexpr uint16_t kCrtc = 0x3D4;       // CRT controller
inline constexpr uint16_t kSequencer = 0x3C4;
inline constexpr uint16_t kGraphics = 0x3CE;   // graphics controller
inline constexpr uint16_t kAti = 0x1CE;        // ATI extended registers
inline constexpr uint16_t kExtended = 0x3D6;   // XR: Chips and Technologies
inline constexpr uint16_t kOak = 0x3DE;        // OAK, and the Matrox bank register

// Indexed registers: write the index to `port`, the value at `port` + 1.
uint8_t ReadReg(uint16_t port, uint8_t index);
void WriteReg(uint16_t port, uint8_t index, uint8_t value);
// Read-modify-write of an indexed register: keep the bits of `keep`, then OR `set`.
void ModifyReg(uint16_t port, uint8_t index, uint8_t keep, uint8_t set);
