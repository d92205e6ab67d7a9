#include "machine/dos/dos_names.h"

#include <algorithm>

#include "machine/code_page_437.h"

namespace machine::dos {

namespace {

// The letters of code page 437 above 7Fh: DOS allows them in names.
bool IsCodePageLetter(uint8_t byte) {
    return (byte >= 0x80 && byte <= 0x9A) || (byte >= 0xA0 && byte <= 0xA5) || byte == 0xE1;
}

bool IsNameCharacter(char c) {
    const auto byte = static_cast<uint8_t>(c);
    if (byte >= 0x80) return IsCodePageLetter(byte);
    if ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9')) return true;
    return std::string_view("!#$%&'()-@^_`{}~").find(c) != std::string_view::npos;
}

char UpperChar(char c) { return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c; }

// ASCII letters and the code page 437 letters that have a capital there (ü é ä å ç æ ö ñ).
// The others (â à ê ...) have none and stay as they are.
char UpperDosChar(char c) {
    switch (static_cast<uint8_t>(c)) {
        case 0x81: return '\x9A';  // ü Ü
        case 0x82: return '\x90';  // é É
        case 0x84: return '\x8E';  // ä Ä
        case 0x86: return '\x8F';  // å Å
        case 0x87: return '\x80';  // ç Ç
        case 0x91: return '\x92';  // æ Æ
        case 0x94: return '\x99';  // ö Ö
        case 0xA4: return '\xA5';  // ñ Ñ
        default: return UpperChar(c);
    }
}

// The code page 437 form of one host character, or nothing when it has none.
std::optional<char> DosCharacter(char32_t character) {
    if (character < 0x80) return static_cast<char>(character);
    const std::optional<uint8_t> code = UnicodeToCp437(character);
    if (!code || *code < 0x80) return std::nullopt;
    return static_cast<char>(*code);
}

// Keeps name characters (upper-cased), turns the rest into "_", drops blanks and dots.
// The host part is UTF-8: a character with a letter of code page 437 becomes that letter.
std::string StemPart(std::string_view part, std::size_t limit) {
    std::string out;
    for (std::size_t position = 0; position < part.size() && out.size() < limit;) {
        const std::optional<char32_t> character = NextUtf8(part, position);
        if (character == U' ' || character == U'.') continue;
        const std::optional<char> dos = character ? DosCharacter(*character) : std::nullopt;
        out.push_back(dos && IsNameCharacter(*dos) ? UpperDosChar(*dos) : '_');
    }
    return out;
}

void FillField(std::string_view part, char* field, std::size_t width) {
    std::size_t at = 0;
    for (char c : part) {
        if (at == width) break;
        if (c == '*') {
            std::fill(field + at, field + width, '?');
            return;
        }
        field[at++] = UpperDosChar(c);
    }
}

}  // namespace

std::string UpperAscii(std::string_view text) {
    std::string out(text);
    std::transform(out.begin(), out.end(), out.begin(), UpperChar);
    return out;
}

std::string UpperDos(std::string_view name) {
    std::string out(name);
    std::transform(out.begin(), out.end(), out.begin(), UpperDosChar);
    return out;
}

std::optional<std::string> DosFromHost(std::string_view host_name) {
    std::string out;
    for (std::size_t position = 0; position < host_name.size();) {
        const std::optional<char32_t> character = NextUtf8(host_name, position);
        const std::optional<char> dos = character ? DosCharacter(*character) : std::nullopt;
        if (!dos) return std::nullopt;
        out.push_back(*dos);
    }
    return out;
}

std::string HostFromDos(std::string_view name) {
    std::string out;
    for (const char c : name) {
        const auto byte = static_cast<uint8_t>(c);
        AppendUtf8(out, byte < 0x80 ? char32_t{byte} : Cp437ToUnicode(byte));
    }
    return out;
}

std::string NewHostName(std::string_view name) { return HostFromDos(UpperDos(name)); }

bool IsShortName(std::string_view name) {
    const std::size_t dot = name.find('.');
    const std::string_view base = name.substr(0, dot);
    const std::string_view extension =
        dot == std::string_view::npos ? std::string_view() : name.substr(dot + 1);
    if (base.empty() || base.size() > 8 || extension.size() > 3) return false;
    if (dot != std::string_view::npos && extension.empty()) return false;  // "NAME." is no name
    return std::all_of(base.begin(), base.end(), IsNameCharacter) &&
           std::all_of(extension.begin(), extension.end(), IsNameCharacter);
}

void AliasStem(std::string_view host_name, std::string& base, std::string& extension) {
    const std::size_t first = host_name.find_first_not_of('.');
    const std::string_view name =
        first == std::string_view::npos ? std::string_view() : host_name.substr(first);
    const std::size_t dot = name.rfind('.');
    base = StemPart(name.substr(0, dot), 6);
    extension = dot == std::string_view::npos ? std::string() : StemPart(name.substr(dot + 1), 3);
    if (base.empty()) base.push_back('_');  // not base = "_": GCC 12 reports a false -Wrestrict there
}

std::string MakeAlias(const std::string& base, const std::string& extension, unsigned number) {
    // Appended rather than "~" + ...: GCC 12 reports a false -Wrestrict inside operator+.
    std::string tail("~");
    tail += std::to_string(number);
    std::string alias = base.substr(0, tail.size() < 8 ? 8 - tail.size() : 0) + tail;
    if (!extension.empty()) {
        alias += '.';
        alias += extension;
    }
    return alias;
}

std::string StripPadding(std::string_view name) {
    const std::size_t dot = name.find('.');
    std::string out;
    for (std::size_t i = 0; i < name.size(); ++i) {
        if (name[i] == ' ' && (dot == std::string_view::npos || i < dot)) continue;
        out.push_back(name[i]);
    }
    while (!out.empty() && out.back() == ' ') out.pop_back();
    return out;
}

std::array<char, 11> FcbForm(std::string_view name) {
    std::array<char, 11> fcb;
    fcb.fill(' ');
    if (name == "." || name == "..") {
        std::copy(name.begin(), name.end(), fcb.begin());
        return fcb;
    }
    const std::size_t dot = name.find('.');
    FillField(name.substr(0, dot), fcb.data(), 8);
    if (dot != std::string_view::npos) FillField(name.substr(dot + 1), fcb.data() + 8, 3);
    return fcb;
}

bool MatchesPattern(std::string_view pattern, std::string_view name) {
    const std::array<char, 11> want = FcbForm(pattern);
    const std::array<char, 11> have = FcbForm(name);
    for (std::size_t i = 0; i < want.size(); ++i) {
        if (want[i] != '?' && want[i] != have[i]) return false;
    }
    return true;
}

}  // namespace machine::dos
