#pragma once
// A menu of items placed in the current window, chosen with the cursor keys.

#include <cstdint>
#include <span>
#include <string>

struct MenuItem {
    std::string Text;  // at most 50 characters
    uint8_t Column = 0;
    uint8_t Row = 0;
};

// Answers the chosen item (1 .. items.size()) for Enter, or 0 for Esc when escape_allowed.
// initial must lie in 1 .. items.size().
uint8_t MenuChoose(std::span<const MenuItem> items, uint8_t initial, bool escape_allowed);
