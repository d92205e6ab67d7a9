/*
 * Builds BiosKey values from key names, code page 437 characters, letters and function key
 * numbers, using two tables: the US main-block key caps and the named keys. Names are compared
 * without regard to letter case. KeyForCharacter tries a named key first, then Ctrl plus a letter
 * for codes 1 to 26, then a key cap's plain or shifted character, and gives any other code scan 0.
 * AltLetter and CtrlLetter share LetterScan, which finds a letter's scan code in the key-cap
 * table.
 */
#include "machine/keyboard/bios_key.h"

#include <array>
#include <cctype>
#include <string>

namespace machine::keyboard {

namespace {

// Scan codes of the US keyboard's main block, by unshifted and shifted character.
struct KeyCap {
    uint8_t scan;
    char plain;
    char shifted;
};

// LetterScan searches the plain column for lowercase letters, so every letter a to z must appear
// there.
constexpr std::array<KeyCap, 47> kKeyCaps{{
    {0x02, '1', '!'}, {0x03, '2', '@'}, {0x04, '3', '#'}, {0x05, '4', '$'}, {0x06, '5', '%'},
    {0x07, '6', '^'}, {0x08, '7', '&'}, {0x09, '8', '*'}, {0x0A, '9', '('}, {0x0B, '0', ')'},
    {0x0C, '-', '_'}, {0x0D, '=', '+'}, {0x10, 'q', 'Q'}, {0x11, 'w', 'W'}, {0x12, 'e', 'E'},
    {0x13, 'r', 'R'}, {0x14, 't', 'T'}, {0x15, 'y', 'Y'}, {0x16, 'u', 'U'}, {0x17, 'i', 'I'},
    {0x18, 'o', 'O'}, {0x19, 'p', 'P'}, {0x1A, '[', '{'}, {0x1B, ']', '}'}, {0x1E, 'a', 'A'},
    {0x1F, 's', 'S'}, {0x20, 'd', 'D'}, {0x21, 'f', 'F'}, {0x22, 'g', 'G'}, {0x23, 'h', 'H'},
    {0x24, 'j', 'J'}, {0x25, 'k', 'K'}, {0x26, 'l', 'L'}, {0x27, ';', ':'}, {0x28, '\'', '"'},
    {0x29, '`', '~'}, {0x2B, '\\', '|'}, {0x2C, 'z', 'Z'}, {0x2D, 'x', 'X'}, {0x2E, 'c', 'C'},
    {0x2F, 'v', 'V'}, {0x30, 'b', 'B'}, {0x31, 'n', 'N'}, {0x32, 'm', 'M'}, {0x33, ',', '<'},
    {0x34, '.', '>'}, {0x35, '/', '?'},
}};

struct NamedBiosKey {
    const char* name;
    BiosKey key;
};

// Cursor-block keys carry character 0 and cursor_block set; Keyboard::CodeFor turns that into E0h
// for the extended reads.
constexpr std::array<NamedBiosKey, 15> kNamedKeys{{
    {"Enter", {0x0D, 0x1C, 0, false}},
    {"Esc", {0x1B, 0x01, 0, false}},
    {"Space", {0x20, 0x39, 0, false}},
    {"Backspace", {0x08, 0x0E, 0, false}},
    {"Tab", {0x09, 0x0F, 0, false}},
    {"Up", {0, 0x48, 0, true}},
    {"Down", {0, 0x50, 0, true}},
    {"Left", {0, 0x4B, 0, true}},
    {"Right", {0, 0x4D, 0, true}},
    {"PgUp", {0, 0x49, 0, true}},
    {"PgDn", {0, 0x51, 0, true}},
    {"Home", {0, 0x47, 0, true}},
    {"End", {0, 0x4F, 0, true}},
    {"Ins", {0, 0x52, 0, true}},
    {"Del", {0, 0x53, 0, true}},
}};

// Each char is cast to unsigned char before tolower, because passing a negative char value is
// undefined.
bool EqualIgnoringCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        if (std::tolower(static_cast<unsigned char>(a[i])) !=
            std::tolower(static_cast<unsigned char>(b[i]))) {
            return false;
        }
    }
    return true;
}

// Only a to z (either case) get a scan code, even though the key caps also hold digits and
// punctuation.
std::optional<uint8_t> LetterScan(char letter) {
    const char lower = static_cast<char>(std::tolower(static_cast<unsigned char>(letter)));
    if (lower < 'a' || lower > 'z') return std::nullopt;
    for (const KeyCap& cap : kKeyCaps) {
        if (cap.plain == lower) return cap.scan;
    }
    return std::nullopt;
}

}  // namespace

std::optional<BiosKey> NamedKey(std::string_view name) {
    for (const NamedBiosKey& named : kNamedKeys) {
        if (EqualIgnoringCase(name, named.name)) return named.key;
    }
    // Nothing in the named table starts with F, so this branch handles only function keys. It
    // accepts F1 to F9 and F10; F0, F11 or "Fx" give nothing.
    if (name.size() >= 2 && (name[0] == 'F' || name[0] == 'f')) {
        const std::string digits(name.substr(1));
        if (digits == "10") return FunctionKey(10);
        if (digits.size() == 1 && digits[0] >= '1' && digits[0] <= '9') return FunctionKey(digits[0] - '0');
        return std::nullopt;
    }
    // Example: "alt+q" has size 5 and prefix "Alt+" ignoring case, so AltLetter('q'), scan 10h.
    if (name.size() == 5 && EqualIgnoringCase(name.substr(0, 4), "Alt+")) return AltLetter(name[4]);
    if (name.size() == 6 && EqualIgnoringCase(name.substr(0, 5), "Ctrl+")) return CtrlLetter(name[5]);
    return std::nullopt;
}

bool IsCtrlBreakName(std::string_view name) { return EqualIgnoringCase(name, "Ctrl+Break"); }

BiosKey KeyForCharacter(uint8_t character) {
    switch (character) {
        case 0x0D: return *NamedKey("Enter");
        case 0x1B: return *NamedKey("Esc");
        case 0x08: return *NamedKey("Backspace");
        case 0x09: return *NamedKey("Tab");
        case 0x20: return *NamedKey("Space");
        default: break;
    }
    // Enter (0Dh), Backspace (08h) and Tab (09h) were caught above, so the remaining codes 1 to 26
    // are Ctrl letters. Example: 03h becomes Ctrl+C, character 3, scan 2Eh.
    if (character >= 1 && character <= 26) return *CtrlLetter(static_cast<char>('a' + character - 1));
    for (const KeyCap& cap : kKeyCaps) {
        // Example: 'A' (41h) is the shifted character of cap 1Eh, so it gives {41h, 1Eh,
        // kLeftShift}.
        if (static_cast<uint8_t>(cap.plain) == character) return {character, cap.scan, 0, false};
        if (static_cast<uint8_t>(cap.shifted) == character) return {character, cap.scan, kLeftShift, false};
    }
    return {character, 0, 0, false};
}

std::optional<BiosKey> AltLetter(char letter) {
    const std::optional<uint8_t> scan = LetterScan(letter);
    if (!scan) return std::nullopt;
    return BiosKey{0, *scan, kAlt, false};
}

std::optional<BiosKey> CtrlLetter(char letter) {
    const std::optional<uint8_t> scan = LetterScan(letter);
    if (!scan) return std::nullopt;
    const char lower = static_cast<char>(std::tolower(static_cast<unsigned char>(letter)));
    // The character is the letter's alphabet position, so 'c' or 'C' gives 03h with scan 2Eh.
    return BiosKey{static_cast<uint8_t>(lower - 'a' + 1), *scan, kCtrl, false};
}

BiosKey FunctionKey(int number) {
    return {0, static_cast<uint8_t>(0x3B + number - 1), 0, false};  // F1 = 3Bh .. F10 = 44h
}

}  // namespace machine::keyboard
