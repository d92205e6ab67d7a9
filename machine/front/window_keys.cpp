/*
 * Translates an SDL key-down into a keyboard BIOS key. Ctrl with Pause or Cancel gives Ctrl-Break.
 * F1 to F10 give function keys, a table names the keys that type no text, and Alt or Ctrl with a
 * letter gives that combination. Every other key gives a default TerminalKey, so plain characters
 * come only through text input.
 */
#include "machine/front/window_keys.h"

namespace machine::front {

namespace {

struct WindowKey {
    SDL_Keycode key;
    const char* name;
};

// Each name is looked up with NamedKey and dereferenced unchecked, so every name must be in its
// table.
constexpr WindowKey kWindowKeys[] = {
    {SDLK_RETURN, "Enter"},  {SDLK_KP_ENTER, "Enter"}, {SDLK_ESCAPE, "Esc"},   {SDLK_BACKSPACE, "Backspace"},
    {SDLK_TAB, "Tab"},       {SDLK_UP, "Up"},          {SDLK_DOWN, "Down"},    {SDLK_LEFT, "Left"},
    {SDLK_RIGHT, "Right"},   {SDLK_PAGEUP, "PgUp"},    {SDLK_PAGEDOWN, "PgDn"}, {SDLK_HOME, "Home"},
    {SDLK_END, "End"},       {SDLK_INSERT, "Ins"},     {SDLK_DELETE, "Del"},
};

TerminalKey Key(const keyboard::BiosKey& key) { return {TerminalKey::Kind::kKey, key}; }

}  // namespace

bool TextIsACombination(Uint16 modifiers) { return (modifiers & (KMOD_ALT | KMOD_CTRL)) != 0; }

TerminalKey FromWindowKeyDown(SDL_Keycode key, Uint16 modifiers) {
    const bool ctrl = (modifiers & KMOD_CTRL) != 0;
    const bool alt = (modifiers & KMOD_ALT) != 0;
    if ((key == SDLK_PAUSE || key == SDLK_CANCEL) && ctrl) return {TerminalKey::Kind::kCtrlBreak, keyboard::kCtrlBreakKey};
    // Example: F3 is SDLK_F1+2, so FunctionKey(3), scan 3Dh.
    if (key >= SDLK_F1 && key <= SDLK_F10) return Key(keyboard::FunctionKey(static_cast<int>(key - SDLK_F1) + 1));
    for (const WindowKey& named : kWindowKeys) {
        if (named.key == key) return Key(*keyboard::NamedKey(named.name));
    }
    if (key >= SDLK_a && key <= SDLK_z) {
        const char letter = static_cast<char>('a' + (key - SDLK_a));
        // When both Alt and Ctrl are held, Alt wins.
        if (alt) return Key(*keyboard::AltLetter(letter));
        if (ctrl) return Key(*keyboard::CtrlLetter(letter));
    }
    return {};
}

}  // namespace machine::front
