#include "ansi/escape_sequence.h"

#include <algorithm>
#include <cstdint>
#include <string_view>

#include "textui/screen.h"

namespace {

constexpr std::string_view kTerminators = "ABCDHJKabcfhjmnsu";

// Numbers larger than any screen are cut here, so no sum or difference overflows.
constexpr int kLargestNumber = 65535;

// The cursor position "ESC [ s" saves; it outlives the sequence and the file.
uint8_t SavedColumn = 1;
uint8_t SavedRow = 1;

// The leading digits of s (`if_none` without any); removes them and the one character after
// them (the separator, or the final character).
int TakeNumber(std::string& s, int if_none) {
    std::size_t digits = 0;
    int value = 0;
    while (digits < s.size() && s[digits] >= '0' && s[digits] <= '9') {
        value = std::min(kLargestNumber, value * 10 + (s[digits] - '0'));
        ++digits;
    }
    s.erase(0, std::min(s.size(), digits + 1));
    return digits == 0 ? if_none : value;
}

// The position a move asks for, kept inside the window: the art may move anywhere.
void MoveCursorTo(int column, int row) {
    column = std::clamp(column, 1, std::max<int>(1, WindowWidth()));
    row = std::clamp(row, 1, std::max<int>(1, WindowHeight()));
    SetCursorPos(static_cast<uint8_t>(column), static_cast<uint8_t>(row));
}

// The ANSI colour order (black, red, green, yellow, blue, magenta, cyan, white) in the
// PC's colour numbers, where bit 0 is blue and bit 2 red.
constexpr uint8_t kPcColourOf[8] = {0, 4, 2, 6, 1, 5, 3, 7};

void SelectGraphicRendition(std::string s) {
    uint8_t attribute = GetAttribute();
    do {
        const int n = TakeNumber(s, 0);
        if (n == 0) {
            attribute = 0x07;
        } else if (n == 1) {
            attribute |= 0x08;
        } else if (n == 2) {
            attribute &= static_cast<uint8_t>(~0x08);
        } else if (n == 5) {
            attribute |= 0x80;
        } else if (n >= 30 && n <= 37) {
            attribute = static_cast<uint8_t>((attribute & 0xF8) | kPcColourOf[n - 30]);
        } else if (n >= 40 && n <= 47) {
            attribute = static_cast<uint8_t>((attribute & 0x8F) | kPcColourOf[n - 40] << 4);
        }
    } while (!s.empty());
    SetAttribute(attribute);
}

char FinalOf(const std::string& sequence) {
    if (sequence.empty()) return '\0';
    const char last = sequence.back();
    return last >= 'a' && last <= 'z' ? static_cast<char>(last - 'a' + 'A') : last;
}

}  // namespace

bool EndsEscapeSequence(char character) { return kTerminators.find(character) != std::string_view::npos; }

bool ChangesOnlyState(const std::string& sequence) {
    return std::string_view("HFABCDJKU").find(FinalOf(sequence)) == std::string_view::npos;
}

void ApplyEscapeSequence(std::string s) {
    if (s.empty()) return;
    const char final = FinalOf(s);
    const int x = CursorColumn();
    const int y = CursorRow();
    // "Only the final character": no parameter at all, and a step of one for the moves.
    const bool bare = s.size() == 1;
    switch (final) {
        case 'H':
        case 'F': {
            if (bare) {
                MoveCursorTo(1, 1);
                break;
            }
            const int row = TakeNumber(s, 1);
            const int column = s.empty() ? 1 : TakeNumber(s, 1);
            MoveCursorTo(column, row);
            break;
        }
        case 'A': MoveCursorTo(x, y - (bare ? 1 : TakeNumber(s, 1))); break;
        case 'B': MoveCursorTo(x, y + (bare ? 1 : TakeNumber(s, 1))); break;
        case 'C': MoveCursorTo(x + (bare ? 1 : TakeNumber(s, 1)), y); break;
        case 'D': MoveCursorTo(x - (bare ? 1 : TakeNumber(s, 1)), y); break;
        case 'J': ClearWindow(); break;
        case 'K': ClearToLineEnd(); break;
        case 'S':
            SavedColumn = static_cast<uint8_t>(x);
            SavedRow = static_cast<uint8_t>(y);
            break;
        case 'U': MoveCursorTo(SavedColumn, SavedRow); break;
        case 'M': SelectGraphicRendition(s); break;
        default: break;  // "N" and every other letter do nothing
    }
}
