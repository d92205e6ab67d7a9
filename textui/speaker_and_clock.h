#pragma once
// The PC speaker (timer channel 2 through port 61h) and the fine clock for delays (the BIOS
// tick count and timer channel 0).

#include <cstdint>

// Puts timer channel 0 into rate-generator mode with the full count, so that its count can
// be read as the fraction of the current clock tick; part of InitScreen.
void StartFineClock();

void StartTone(uint16_t hertz);
void StopTone();
// A tone of `hertz` for `milliseconds` (as DelayMs counts them), then silence.
void Beep(uint16_t hertz, uint16_t milliseconds);

// The fine clock in units of 1/256 of a BIOS clock tick (about 0.2 ms).
uint32_t FineClock();
// Busy-waits about 0.989 x ms milliseconds, in steps of 8 ms.
void DelayMs(uint16_t milliseconds);
