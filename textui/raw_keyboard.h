#pragma once
// The raw keyboard read of the screen module: an extended key arrives as 0 and then, at the
// next call, its scan code.

#include <cstdint>

bool KeyWaiting();
uint8_t ReadRawKey();
// Reads and forgets every key waiting, a pending scan code included.
void DiscardPendingKeys();
// Forgets a pending scan code; part of InitScreen.
void ClearPendingScanCode();
