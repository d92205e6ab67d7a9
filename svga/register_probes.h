#pragma once
// The tests the chipset probes make on registers: whether bits can be written (a register
// that takes its bits only once the chip is unlocked names the chip), and whether two banks
// reach different memory. Each leaves the register it tests as it found it.

#include <cstdint>

// Indexed register bits: set with `set` (OR), cleared with `clear` (AND NOT).
void SetRegBits(uint16_t port, uint8_t index, uint8_t set);
void ClearRegBits(uint16_t port, uint8_t index, uint8_t clear);

// The value with the mask bits cleared reads back with them 0, and with them set reads back
// with them all 1.
bool RegBitsWritable(uint16_t port, uint8_t index, uint8_t mask);
bool PortBitsWritable(uint16_t port, uint8_t mask);
// Exactly the mask (other bits 0) reads back with the mask bits 1, and 0 reads back with
// them 0.
bool RegTakesMask(uint16_t port, uint8_t index, uint8_t mask);
bool PortTakesMask(uint16_t port, uint8_t mask);

// Through `select` (which programs the chip's bank register with a bank number), bytes
// written at B800:0000 under `bank_a` and `bank_b` read back as written: the two banks reach
// different memory. The bytes found there are put back and bank 0 is selected at the end.
bool BanksDistinct(void (*select)(uint8_t bank), uint8_t bank_a, uint8_t bank_b);
