#include "machine/dos/dos_names.h"

#include <algorithm>

namespace machine::dos {

namespace {

bool IsNameCharacter(char c) {
    const auto byte = static_cast<unsigned char>(c);
    if (byte >= 0x80) return false;  // host names are UTF-8, not code page 437: alias them
    if ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9')) return true;
    return std::string_view("!#$%&'()-@^_`{}~").find(c) != std::string_view::npos;
}

char UpperChar(char c) { return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c; }

// Keeps name characters (upper-cased), turns the rest into "_", drops blanks and dots.
std::string StemPart(std::string_view part, std::size_t limit) {
    std::string out;
    for (char c : part) {
        if (out.size() == limit) break;
        if (c == ' ' || c == '.') continue;
        out.push_back(IsNameCharacter(c) ? UpperChar(c) : '_');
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
        field[at++] = UpperChar(c);
    }
}

}  // namespace

std::string UpperAscii(std::string_view text) {
    std::string out(text);
    std::transform(out.begin(), out.end(), out.begin(), UpperChar);
    return out;
}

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
