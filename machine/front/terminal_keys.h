#pragma once
// Keys read from a terminal through curses, as the keyboard BIOS hands them out: F1-F10 and
// the cursor block by their key codes, Alt+letter as Escape followed by the letter, Ctrl
// letters as control characters, Ctrl+\ standing in for Ctrl-Break (terminals have no
// Break key of their own), and other characters through code page 437.

#include <cstdint>

#include "machine/keyboard/bios_key.h"

namespace machine::front {

struct TerminalKey {
    enum class Kind { kNothing, kKey, kCtrlBreak, kResize };
    Kind kind = Kind::kNothing;
    keyboard::BiosKey key;
};

// A curses function-key code (get_wch answered KEY_CODE_YES).
TerminalKey FromCursesKeyCode(int code);
// A character; `with_alt` when it came right after an Escape.
TerminalKey FromTerminalCharacter(char32_t character, bool with_alt);

}  // namespace machine::front
