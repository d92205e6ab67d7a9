#include "tests/print/expected_streams.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace print_test {

std::string MatrixStream(const Dots& picture, bool high, bool invert) {
    std::string stream = "\x1b" "3\x18";
    const int columns = high ? 2 * picture.width : picture.width;
    for (int top = 0; top < picture.height; top += 8) {
        stream += {'\x1b', high ? 'L' : 'K', static_cast<char>(columns & 0xFF), static_cast<char>(columns >> 8)};
        for (int x = 0; x < picture.width; ++x) {
            uint8_t pins = 0;
            for (int pin = 0; pin < 8; ++pin) {
                const int y = top + pin;
                const bool dot = y < picture.height && (picture.At(x, y) != 0) != invert;
                if (dot) pins = static_cast<uint8_t>(pins | (0x80 >> pin));
            }
            stream += static_cast<char>(pins);
            if (high) stream += static_cast<char>(pins);
        }
        stream += "\r\n";
    }
    return stream + "\x1b" "2";
}

std::string LaserStream(const Dots& picture, int dpi, bool invert, int bytes_per_line) {
    std::string stream = "\x1b*t" + std::to_string(dpi) + "R\x1b*r0A";
    for (int y = 0; y < picture.height; ++y) {
        stream += "\x1b*b" + std::to_string(bytes_per_line) + "W";
        for (int at = 0; at < bytes_per_line; ++at) {
            uint8_t bits = 0;
            for (int bit = 0; bit < 8; ++bit) {
                const int x = at * 8 + bit;
                if (x < picture.width && (picture.At(x, y) != 0) != invert) bits = static_cast<uint8_t>(bits | (0x80 >> bit));
            }
            stream += static_cast<char>(bits);
        }
    }
    return stream + "\x1b*rB\x0c";
}

void ExpectSameDots(const Dots& actual, const Dots& expected, const std::string& label) {
    const auto at = [](const Dots& dots, int x, int y) -> uint8_t {
        return x < dots.width && y < dots.height ? dots.At(x, y) : 0;
    };
    const int width = std::max(actual.width, expected.width);
    const int height = std::max(actual.height, expected.height);
    int reported = 0;
    for (int y = 0; y < height && reported < 5; ++y) {
        for (int x = 0; x < width && reported < 5; ++x) {
            const uint8_t a = at(actual, x, y);
            const uint8_t e = at(expected, x, y);
            if (a != e) {
                ADD_FAILURE() << label << ": at " << x << "," << y << " " << (a ? "a dot" : "paper") << " where "
                              << (e ? "a dot" : "paper") << " belongs";
                ++reported;
            }
        }
    }
}

}  // namespace print_test
