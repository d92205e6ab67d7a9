#pragma once
// The format code of uncompressed Truevision Targa files, rows top row first: black and
// white as an 8-bit black-and-white (gray) image of the levels 0 and 255, 16 and 256 colours
// as an 8-bit colour-mapped image with 256 map entries, true colour as a 24-bit image.

#include "convert/format_writer.h"

class TgaFormat : public FormatWriter {
public:
    // The 18-byte header and, for kinds 4 and 8, the colour map: 256 entries of blue, green,
    // red from Palette (8-bit units).
    void WriteHeader(ByteSink& sink) override;
    // Kind 1: one byte a pixel, 0 black or 255 white; kinds 4 and 8: one colour index a
    // pixel; kind 24: blue, green, red a pixel. No padding between rows.
    void WriteRow(ByteSink& sink) override;
    void WriteEnd(ByteSink&) override {}
};
