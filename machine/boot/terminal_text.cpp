/*
 * Turns bytes a DOS program printed, which are in code page 437, into text in the character set of
 * the current locale. Bytes below 80h are copied unchanged. Each higher byte goes through Unicode
 * and then wcrtomb, and a character the locale cannot encode is replaced by an ASCII character
 * chosen by AsciiStandIn.
 */
#include "machine/boot/terminal_text.h"

#include <climits>
#include <cwchar>

#include "machine/code_page_437.h"

namespace machine::boot {

namespace {

char AsciiStandIn(char32_t character) {
    switch (character) {
        case U'\u2500':  // ─
        case U'\u2550':  // ═
            return '-';
        case U'\u2502':  // │
        case U'\u2551':  // ║
            return '|';
        default: break;
    }
    // U+2500–U+257F is the Unicode box-drawing block. Corners, tees and crosses in it all become
    // '+'.
    const bool box_drawing = character >= U'\u2500' && character <= U'\u257F';
    return box_drawing ? '+' : '?';
}

}  // namespace

std::string ForTerminal(const std::string& dos_text) {
    std::string text;
    text.reserve(dos_text.size());
    // A single conversion state is carried across the whole text, as wcrtomb requires for
    // encodings that keep shift state.
    std::mbstate_t state{};
    char bytes[MB_LEN_MAX];
    for (const char c : dos_text) {
        const auto code = static_cast<uint8_t>(c);
        if (code < 0x80) {
            text += c;
            continue;
        }
        const char32_t character = Cp437ToUnicode(code);
        const std::size_t length = std::wcrtomb(bytes, static_cast<wchar_t>(character), &state);
        if (length == static_cast<std::size_t>(-1)) {
            // After a failed conversion the state is unspecified, so it is reset before the next
            // character is converted.
            state = {};
            text += AsciiStandIn(character);
        } else {
            text.append(bytes, length);
        }
    }
    return text;
}

}  // namespace machine::boot
