#pragma once
// The one-line text field editor of the dialogs.

#include <bitset>
#include <cstdint>
#include <string>
#include <string_view>

// The characters a field accepts.
using CharacterSet = std::bitset<256>;
CharacterSet CharactersOf(std::string_view characters);
CharacterSet CharacterRange(uint8_t first, uint8_t last);

// Edits text in a field of width cells at a window position until Enter or Esc (or Up or
// Down when any_key_exits). Dots mark the empty positions while editing. text holds the
// edited content in every case, also after Esc; exit_key is the key that ended it.
void EditField(uint8_t column, uint8_t row, uint8_t width, uint8_t& exit_key, bool any_key_exits,
               const CharacterSet& accepted, std::string& text);
