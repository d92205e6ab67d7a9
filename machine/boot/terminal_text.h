#pragma once
// What a DOS program prints, made fit for the terminal it is shown in: code page 437 bytes
// from 80h up become the characters of the terminal's character set (UTF-8 in most).

#include <string>

namespace machine::boot {

// `dos_text` in the character set of the current locale (LC_CTYPE, which the caller sets). A character the locale
// cannot show becomes its nearest ASCII: box drawing lines "-", "|" and "+", others "?".
std::string ForTerminal(const std::string& dos_text);

}  // namespace machine::boot
