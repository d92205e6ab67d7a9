#pragma once
// The ANSI art viewer: draws a file of text with escape sequences into the current window.

#include <cstdint>
#include <string>

// Shows the file at the given delay; key is 27 when the user broke off with Esc, otherwise
// the last key read during the display, or 0.
void ShowAnsiFile(const std::string& name, uint8_t& key, uint16_t delay);
