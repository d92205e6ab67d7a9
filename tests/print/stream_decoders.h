#pragma once
// Decoders of printer streams, written for the tests and checked against netpbm's writers
// of those streams: they turn a stream back into the dots it prints.

#include <string>

#include "tests/print/mono_pictures.h"

namespace print_test {

// ESC/P bit-image bands (ESC K, ESC L, ESC * m for m 0 and 1; ESC 3, ESC A, ESC 2, ESC @,
// CR, LF, FF) on a grid of 120 columns and 72 rows an inch: a 60-dpi column is two grid
// columns wide. The picture is as wide and as high as the dots printed.
Dots DecodeEscpBands(const std::string& stream);

// PCL raster rows (ESC *b#W, compression mode 0) at the raster's own resolution, one dot per
// bit; `dpi` gets the resolution of ESC *t#R. Other sequences are skipped.
Dots DecodePclRaster(const std::string& stream, int& dpi);

}  // namespace print_test
