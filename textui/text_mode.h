#pragma once
// The text mode the program returns to after graphics and the 25/43/50-line modes.
// InitScreen must run before anything else of the screen module.

#include <cstdint>

void InitScreen();
void RestoreTextMode();
void SetLines25();
void SetLines43();
void SetLines50();

// The recorded start-up text mode and its row count.
uint8_t StartTextMode();
uint8_t StartTextRows();
