#pragma once
// The format code of the TIF writer: an uncompressed little-endian TIFF file with one row per
// strip. Black and white is a bilevel image (1 bit, a set bit white), 16 and 256 colours are
// palette images (4 and 8 bits), true colour is RGB (3 x 8 bits, interleaved). The header, the
// one image file directory, the strip tables and the colour map come first, since every
// strip's offset follows from the picture's size; the rows follow, top row first.

#include <cstdint>

#include "convert/format_writer.h"

class TifFormat : public FormatWriter {
public:
    void WriteHeader(ByteSink& sink) override;
    void WriteRow(ByteSink& sink) override;
    void WriteEnd(ByteSink& sink) override;

    // The bytes of one row (one strip) of the current picture.
    static uint32_t RowBytes();

private:
    uint32_t row_bytes_ = 0;
};
