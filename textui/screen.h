#pragma once
// The text screen and its stack of pop-up windows. All text output goes into the current
// window; coordinates that callers pass are 1-based and window-relative.

#include <cstdint>

// The screen's size, read from the BIOS data area.
uint8_t ScreenColumns();
uint8_t ScreenRows();
