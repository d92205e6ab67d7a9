#pragma once
// The ANSI art viewer: draws a file of text with escape sequences into the current window,
// byte by byte at the chosen delay, until the file ends or the user presses Esc.

#include <cstdint>
#include <string>

// Clears the window and shows the file at the given delay (iterations of the delay loop per
// byte). key is 27 when the user broke off with Esc, otherwise the last key read during the
// display, or 0. A file that cannot be opened or read shows the failure box and answers 27,
// as a break-off, for the box has had the user's key already.
void ShowAnsiFile(const std::string& name, uint8_t& key, uint16_t delay);
