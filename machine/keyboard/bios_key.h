#pragma once
// Keys as the keyboard BIOS hands them to the program: a character code and a scan code,
// with the shift flags that were held when the key went down. Every front end turns what
// the person pressed into these, so the tables live here, once.

#include <cstdint>
#include <optional>
#include <string_view>

namespace machine::keyboard {

// Shift flags of the BIOS data area byte at 0417h.
inline constexpr uint8_t kRightShift = 0x01;
inline constexpr uint8_t kLeftShift = 0x02;
inline constexpr uint8_t kCtrl = 0x04;
inline constexpr uint8_t kAlt = 0x08;

struct BiosKey {
    uint8_t character = 0;
    uint8_t scan = 0;
    uint8_t shift_flags = 0;
    // A key of the separate cursor block: the extended read (10h) answers E0h as its
    // character, the plain read (00h) 00h.
    bool cursor_block = false;

    uint16_t Code() const { return static_cast<uint16_t>(scan << 8 | character); }
    bool operator==(const BiosKey&) const = default;
};

// Ctrl-Break leaves 0000h in the buffer.
inline constexpr BiosKey kCtrlBreakKey{0, 0, kCtrl, false};

// A key named as the key script names it: Enter Esc Space Backspace Tab Up Down Left Right
// PgUp PgDn Home End Ins Del F1..F10 Alt+A..Alt+Z Ctrl+A..Ctrl+Z (names in any letter case).
// Ctrl+Break is not a key in the buffer's sense; it is answered by IsCtrlBreakName.
std::optional<BiosKey> NamedKey(std::string_view name);
bool IsCtrlBreakName(std::string_view name);

// The key that types `character` (a code page 437 code) on a US keyboard, with Shift held
// for the shifted characters. Codes without a key of their own (128-255, most controls)
// arrive with scan code 0, as typed on the numeric pad with Alt held.
BiosKey KeyForCharacter(uint8_t character);

// Alt or Ctrl held with a letter "A".."Z" (either case); nothing for other characters.
std::optional<BiosKey> AltLetter(char letter);
std::optional<BiosKey> CtrlLetter(char letter);

// Function key 1..10.
BiosKey FunctionKey(int number);

}  // namespace machine::keyboard
