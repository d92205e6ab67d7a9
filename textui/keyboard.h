#pragma once
// One-key reading with extended keys folded into one byte, and Ctrl-Break suppression.

#include <cstdint>

// Set by ReadKeyCode when the last key was an extended one.
extern bool LastKeyExtended;

uint8_t ReadKeyCode();

// The BIOS keyboard flags (0040:0017h); bits 0 and 1 are the Shift keys, bit 3 Alt.
uint8_t KeyboardFlags();

// Start-up keeps the Ctrl-Break handler (interrupt 1Bh), replaces it with one that does
// nothing, and puts it back at the end.
void SaveBreakVector();
void DisableBreak();
void RestoreBreak();
