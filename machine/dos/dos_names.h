#pragma once
// DOS 8.3 names as the program sees them: which host names are already 8.3 names, the
// NAME~N.EXT aliases of the others, the padding the catalogue puts into names, and the
// FCB-style wildcard match of directory searches.

#include <array>
#include <string>
#include <string_view>

namespace machine::dos {

// Upper-cases ASCII letters only; other bytes stay as they are.
std::string UpperAscii(std::string_view text);

// True when `name` (ignoring case) is a valid 8.3 name: a base of 1 to 8 characters, at most
// one dot and an extension of up to 3 characters, every character allowed in DOS names.
// "." and ".." are not file names and answer false.
bool IsShortName(std::string_view name);

// The alias stem of a host name that is no 8.3 name: leading dots dropped, blanks and inner
// dots removed, characters DOS does not allow replaced by "_", upper case. `base` gets at most
// 6 characters (never empty), `extension` at most 3.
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
// padding; letters compare without case.
bool MatchesPattern(std::string_view pattern, std::string_view name);

}  // namespace machine::dos
