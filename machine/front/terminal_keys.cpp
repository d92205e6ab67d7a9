/*
 * Turns what curses reads from the terminal into BIOS keys: key codes through FromCursesKeyCode,
 * characters through FromTerminalCharacter, and high-bit bytes as 8-bit Alt through
 * FromEightBitAlt. A result of kind kNothing means the input gives no PC key.
 */
#include "machine/front/terminal_keys.h"

#include <curses.h>

#include <optional>

#include "machine/front/code_page_437.h"

namespace machine::front {

namespace {

TerminalKey Key(const keyboard::BiosKey& key) { return {TerminalKey::Kind::kKey, key}; }

struct CursesKey {
    int code;
    const char* name;
};

// The keypad corners A1, A3, C1 and C3 map to the same keys as Home, PgUp, End and PgDn. Each name
// must be one that NamedKey finds, since its answer is dereferenced.
constexpr CursesKey kCursesKeys[] = {
    {KEY_UP, "Up"},     {KEY_DOWN, "Down"},    {KEY_LEFT, "Left"},   {KEY_RIGHT, "Right"},
    {KEY_PPAGE, "PgUp"}, {KEY_NPAGE, "PgDn"},  {KEY_HOME, "Home"},   {KEY_END, "End"},
    {KEY_IC, "Ins"},    {KEY_DC, "Del"},       {KEY_BACKSPACE, "Backspace"}, {KEY_ENTER, "Enter"},
    {KEY_A1, "Home"},   {KEY_A3, "PgUp"},      {KEY_C1, "End"},      {KEY_C3, "PgDn"},
};

}  // namespace

TerminalKey FromCursesKeyCode(int code) {
    if (code == KEY_RESIZE) return {TerminalKey::Kind::kResize, {}};
    for (int number = 1; number <= 10; ++number) {
        if (code == KEY_F(number)) return Key(keyboard::FunctionKey(number));
    }
    for (const CursesKey& key : kCursesKeys) {
        if (key.code == code) return Key(*keyboard::NamedKey(key.name));
    }
    return {};
}

TerminalKey FromTerminalCharacter(char32_t character, bool with_alt) {
    if (with_alt) {
        // AltLetter gets the character cut to a char, but its answer only counts below 0x80, so a
        // wider character never matches by its low byte.
        if (const std::optional<keyboard::BiosKey> key = keyboard::AltLetter(static_cast<char>(character));
            key && character < 0x80) {
            return Key(*key);
        }
        return {};  // Alt with anything else is not a key the PC keyboard gives the program
    }
    switch (character) {
        case 13: case 10: return Key(*keyboard::NamedKey("Enter"));
        case 27: return Key(*keyboard::NamedKey("Esc"));
        case 8: case 127: return Key(*keyboard::NamedKey("Backspace"));
        case 9: return Key(*keyboard::NamedKey("Tab"));
        case 28: return {TerminalKey::Kind::kCtrlBreak, keyboard::kCtrlBreakKey};
        default: break;
    }
    // Codes 1 to 26 are Ctrl+A to Ctrl+Z, so 1 becomes 'a'. Codes 8, 9, 10 and 13 were already
    // taken above as Backspace, Tab and Enter.
    if (character >= 1 && character <= 26) return Key(*keyboard::CtrlLetter(static_cast<char>('a' + character - 1)));
    if (character < 0x20 || character == 0x7F) return {};
    const std::optional<uint8_t> code = UnicodeToCp437(character);
    if (!code) return {};
    return Key(keyboard::KeyForCharacter(*code));
}

TerminalKey FromEightBitAlt(uint8_t byte) {
    if (byte < 0x80) return {};
    // Example: 0xF1 loses its top bit and becomes 0x71, 'q', which is read as Alt+q.
    return FromTerminalCharacter(static_cast<char32_t>(byte & 0x7F), true);
}

bool MetaSendsEscapeIsOn(const std::string& answers) {
    // 1: set, 3: permanently set; 0 (unknown), 2 (reset) and 4 (permanently reset) are off.
    return answers.find("\033[?1036;1$y") != std::string::npos || answers.find("\033[?1036;3$y") != std::string::npos;
}

}  // namespace machine::front
