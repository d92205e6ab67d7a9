#pragma once
// Code page 437, the PC's character set, to Unicode and back, and UTF-8 on the host side:
// what the screen shows and what DOS names become on the host. Codes 00h-1Fh are the
// graphic symbols the text screen shows for them, 7Fh the house.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace machine {

char32_t Cp437ToUnicode(uint8_t code);
// The code for a Unicode character; printable ASCII maps to itself.
std::optional<uint8_t> UnicodeToCp437(char32_t character);

void AppendUtf8(std::string& text, char32_t character);
// Decodes the UTF-8 character at `position` and moves past it; nothing for a bad sequence
// (one byte is skipped then).
std::optional<char32_t> NextUtf8(std::string_view text, std::size_t& position);

}  // namespace machine
