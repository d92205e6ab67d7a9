#pragma once
// The number field of the dialogs: digits and a minus sign, at most max_digits of them.

#include <cstdint>

// Keeps the user in the field until Enter with a valid number (which it answers, written
// back right-aligned) or Esc (0, with cancelled set).
int32_t EditNumber(uint8_t column, uint8_t row, uint8_t max_digits, bool& cancelled);
