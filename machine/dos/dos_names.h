#pragma once
// DOS 8.3 names as the program sees them: which host names are already 8.3 names, the
// NAME~N.EXT aliases of the others, the padding the catalogue puts into names, and the
// FCB-style wildcard match of directory searches. DOS names are code page 437 bytes, host
// names UTF-8: the letters of the code page above 7Fh (Ç, ü, é, ...) are the host's
// characters of the same look.

#include <array>
#include <optional>
#include <string>
#include <string_view>

namespace machine::dos {

// Upper-cases ASCII letters only; other bytes stay as they are.
std::string UpperAscii(std::string_view text);

// Capitals as DOS stores names: ASCII letters, and the code page 437 letters that have a
// capital in the code page (ü Ü, é É, ä Ä, å Å, ç Ç, æ Æ, ö Ö, ñ Ñ).
std::string UpperDos(std::string_view name);

// The code page 437 form of a host name; nothing when a character of it has none (or the
// name is no UTF-8).
std::optional<std::string> DosFromHost(std::string_view host_name);
// The host (UTF-8) form of a DOS name.
std::string HostFromDos(std::string_view name);
// The host name of an entry the program creates or renames: in capitals, as DOS stores
// names, whatever case the program wrote it in.
std::string NewHostName(std::string_view name);

// True when `name` (a DOS name, ignoring case) is a valid 8.3 name: a base of 1 to 8
// characters, at most one dot and an extension of up to 3 characters, every character
// allowed in DOS names (code page 437 letters included). "." and ".." are not file names
// and answer false.
bool IsShortName(std::string_view name);

// The alias stem of a host name that is no 8.3 name: leading dots dropped, blanks and inner
// dots removed, characters DOS does not allow replaced by "_" (one for each character),
// upper case. `base` gets at most 6 characters (never empty), `extension` at most 3.
void AliasStem(std::string_view host_name, std::string& base, std::string& extension);

// "BASE~N.EXT" from a stem, the base shortened so that the alias base stays 8 characters.
std::string MakeAlias(const std::string& base, const std::string& extension, unsigned number);

// Removes what is not part of a name: blanks before the dot and blanks at the end
// ("A       .PCX" is "A.PCX", "PICS           " is "PICS").
std::string StripPadding(std::string_view name);

// The 11-character FCB form of a name or pattern: base padded to 8, extension to 3, "*"
// filling its field with "?". "." and ".." keep their dots in the base field.
std::array<char, 11> FcbForm(std::string_view name);

// FCB-style match of a DOS name against a pattern: "?" matches any character, including the
// padding; letters compare without case (as UpperDos makes capitals).
bool MatchesPattern(std::string_view pattern, std::string_view name);

}  // namespace machine::dos
