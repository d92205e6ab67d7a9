#pragma once
// The byte streams a print job must send for a picture, built from the command tables and
// the band and row rules as a printer manual states them, and a comparison of dot pictures
// that names the first differences.

#include <string>

#include "tests/print/mono_pictures.h"

namespace print_test {

// Band spacing, one ESC K (or ESC L with every column twice) band per eight lines (the
// rows under the picture blank), CR LF after each, normal spacing. Dots are black pixels, or
// white ones when `invert`.
std::string MatrixStream(const Dots& picture, bool high, bool invert);

// Resolution and start, one row of `bytes_per_line` bytes per line (bit 1 = dot; the bits
// past the width never print), end page.
std::string LaserStream(const Dots& picture, int dpi, bool invert, int bytes_per_line);

// Expects the two pictures to show the same dots, where a smaller one is taken as paper
// beyond its edges.
void ExpectSameDots(const Dots& actual, const Dots& expected, const std::string& label);

}  // namespace print_test
