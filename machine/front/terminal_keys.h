#pragma once
// Keys read from a terminal through curses, as the keyboard BIOS hands them out: F1-F10 and
// the cursor block by their key codes, Alt+letter as Escape followed by the letter (or as
// the letter with the eighth bit set), Ctrl
// letters as control characters, Ctrl+\ standing in for Ctrl-Break (terminals have no
// Break key of their own), and other characters through code page 437.

#include <cstdint>
#include <string>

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
// A byte with the high bit set that is no character in the terminal's encoding (not part of
// a UTF-8 character, or any such byte where the locale is plain ASCII): the 8-bit form of
// Alt that xterm and its kin send by default, the key in the low seven bits (F1h is Alt+q).
TerminalKey FromEightBitAlt(uint8_t byte);

// Those terminals send Escape before the key instead while their metaSendsEscape mode
// (private mode 1036) is on. It is switched on for the run, unless the terminal reports it
// on already, and off again at the end.
inline constexpr char kMetaSendsEscapeQuery[] = "\033[?1036$p";  // request mode, answered "?1036;N$y"
inline constexpr char kMetaSendsEscapeOn[] = "\033[?1036h";
inline constexpr char kMetaSendsEscapeOff[] = "\033[?1036l";
// Whether the terminal's answers to the query (terminal_query.h) report the mode on.
bool MetaSendsEscapeIsOn(const std::string& answers);

}  // namespace machine::front
