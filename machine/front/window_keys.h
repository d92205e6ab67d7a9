#pragma once
// Keys from a desktop window (SDL) as the keyboard BIOS hands them out. Alt and Ctrl
// combinations come from the key-down event alone (SDL also sends their text); plain
// characters come from text input, so the person's keyboard layout is respected.

#include <SDL.h>

#include <optional>

#include "machine/front/terminal_keys.h"

namespace machine::front {

// A key-down event: the keys that produce no text, and Alt or Ctrl with a letter.
TerminalKey FromWindowKeyDown(SDL_Keycode key, Uint16 modifiers);
// Whether text input must be ignored because Alt or Ctrl is held.
bool TextIsACombination(Uint16 modifiers);

}  // namespace machine::front
