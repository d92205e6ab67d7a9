#pragma once
// The look of the browser inside window 1: the entry list, two separators, the status row
// and the key bar. Which entry is current and when to redraw is the browser's business.

#include <cstdint>
#include <string>

// The static parts, once after window 1 is opened: separators, key bar, status labels.
void DrawStaticScreen();

// Status row values.
void ShowPath(const std::string& directory);
void ShowVideoMode();       // the menu text of CurrentMode, or that there are no modes
void ShowAutoMode();        // " LOCK" or " AUTO"

// The line of entry `index` drawn on its Row in list column `screen_column` (0-based).
void DrawEntry(uint16_t index, uint16_t screen_column, bool highlighted);
// Blanks the list rows and draws the visible entries plain.
void DrawList(uint16_t screen_column, uint16_t cursor, uint16_t count, uint8_t rows);

// The entry line without its marker's colours, as DrawEntry writes it.
std::string EntryLine(uint16_t index, char marker);
