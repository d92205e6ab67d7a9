/*
 * Turns printer byte streams back into Dots for the tests. ESC/P bands are placed on a grid of 120
 * columns and 72 rows an inch, and PCL raster rows are placed one dot per bit. Both decoders
 * collect dots in a DotSet, which grows to the furthest dot put. PCL rows also raise the height
 * when they are blank. Malformed input is reported as a gtest failure instead of stopping the
 * decoder, and a read past the end yields 0.
 */
#include "tests/print/stream_decoders.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <map>
#include <utility>

namespace print_test {

namespace {

// Dots by (x, y), turned into a picture at the end.
struct DotSet {
    // Keyed by position, so a dot put twice is stored once.
    std::map<std::pair<int, int>, uint8_t> dots;
    int width = 0;
    int height = 0;

    void Put(int x, int y) {
        dots[{x, y}] = 1;
        width = std::max(width, x + 1);
        height = std::max(height, y + 1);
    }
    Dots Picture() const {
        Dots picture(width, height);
        for (const auto& [at, value] : dots) picture.Set(at.first, at.second, value);
        return picture;
    }
};

uint8_t Byte(const std::string& s, std::size_t at) {
    // Returns 0 instead of throwing, so a truncated stream ends the loops normally after one
    // reported failure.
    if (at >= s.size()) {
        ADD_FAILURE() << "the stream ends inside a command at byte " << at;
        return 0;
    }
    return static_cast<uint8_t>(s[at]);
}

}  // namespace

Dots DecodeEscpBands(const std::string& s) {
    DotSet page;
    int x = 0;          // 1/120 inch
    int y = 0;          // 1/216 inch
    int spacing = 36;   // 1/216 inch
    std::size_t at = 0;
    while (at < s.size()) {
        const uint8_t c = Byte(s, at++);
        if (c == '\r') { x = 0; continue; }
        if (c == '\n') { x = 0; y += spacing; continue; }
        if (c == '\f') continue;
        if (c != 0x1B) { ADD_FAILURE() << "unexpected byte " << int(c) << " at " << at - 1; continue; }
        const uint8_t command = Byte(s, at++);
        int step = 0;  // grid columns per image column
        if (command == 'K') step = 2;
        if (command == 'L') step = 1;
        // Mode 0 is 60 dpi, two grid columns per image column; any other mode is read as one grid
        // column.
        if (command == '*') step = Byte(s, at++) == 0 ? 2 : 1;
        if (step != 0) {
            // The count is little-endian: 0x64 0x00 gives 100 columns.
            const int n = Byte(s, at) | Byte(s, at + 1) << 8;
            at += 2;
            for (int column = 0; column < n; ++column, x += step) {
                const uint8_t pins = Byte(s, at++);
                for (int pin = 0; pin < 8; ++pin) {
                    // The top pin is the byte's high bit.
                    if ((pins & (0x80 >> pin)) == 0) continue;
                    // y is in 1/216 inch, and y/3 gives 1/72 rows. The band spacing ESC 3 0x18 is
                    // 24/216, which is 8 rows, so 8-pin bands abut.
                    for (int i = 0; i < step; ++i) page.Put(x + i, y / 3 + pin);
                }
            }
        } else if (command == '3') {
            spacing = Byte(s, at++);
        } else if (command == 'A') {
            // ESC A counts in 1/72 inch, so it is scaled to 1/216.
            spacing = 3 * Byte(s, at++);
        } else if (command == '2' || command == '@') {
            spacing = 36;
        } else {
            ADD_FAILURE() << "unexpected command ESC " << command;
        }
    }
    return page.Picture();
}

Dots DecodePclRaster(const std::string& s, int& dpi) {
    DotSet page;
    int row = 0;
    std::size_t at = 0;
    while (at < s.size()) {
        const uint8_t c = Byte(s, at++);
        if (c != 0x1B) continue;  // a form feed
        const uint8_t family = Byte(s, at++);
        // Two-byte sequences such as ESC E have a family byte outside 0x21 to 0x2F and are
        // skipped.
        if (!(family >= 0x21 && family <= 0x2F)) continue;  // ESC E
        const uint8_t group = Byte(s, at++);
        for (;;) {
            int value = 0;
            while (at < s.size() && std::isdigit(Byte(s, at))) value = value * 10 + (Byte(s, at++) - '0');
            const uint8_t parameter = Byte(s, at++);
            const uint8_t upper = static_cast<uint8_t>(std::toupper(parameter));
            if (family == '*' && group == 't' && upper == 'R') dpi = value;
            if (family == '*' && group == 'b' && upper == 'M') {
                EXPECT_EQ(value, 0) << "compression";
            }
            // A W parameter is followed by `value` data bytes. Only ESC *b W advances the row;
            // other W data is drawn on the current row.
            if (upper == 'W') {
                for (int i = 0; i < value; ++i) {
                    const uint8_t bits = Byte(s, at++);
                    for (int bit = 0; bit < 8; ++bit) {
                        if ((bits & (0x80 >> bit)) != 0) page.Put(i * 8 + bit, row);
                    }
                }
                if (family == '*' && group == 'b') {
                    // Raised for every row, so a row without dots still counts toward the height.
                    page.height = std::max(page.height, row + 1);
                    ++row;
                }
            }
            if (parameter >= 0x40 && parameter <= 0x5E) break;  // upper case ends the sequence
        }
    }
    return page.Picture();
}

}  // namespace print_test
