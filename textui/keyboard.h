#pragma once
// One-key reading with extended keys folded into one byte, and Ctrl-Break suppression.

#include <cstdint>

// Set by ReadKeyCode when the last key was an extended one.
extern bool LastKeyExtended;

uint8_t ReadKeyCode();

// The answers to questions and boxes. They read whole keys, an extended key together with
// its scan code, so that a key that answers leaves nothing behind for the next read (Alt+X
// would otherwise arrive again as its scan code 45, "-").
// Reads keys until one types `first` or `second`; an extended key never does.
void WaitForKey(uint8_t first, uint8_t second);
// Reads one key: true when it types "Y" or "y".
bool ReadYes();

// The BIOS keyboard flags (0040:0017h); bits 0 and 1 are the Shift keys, bit 3 Alt.
uint8_t KeyboardFlags();

// Start-up keeps the Ctrl-Break handler (interrupt 1Bh), replaces it with one that does
// nothing, and puts it back at the end.
void SaveBreakVector();
void DisableBreak();
void RestoreBreak();
