#pragma once
// The format code of the EPS writer: a PostScript prologue that defines the picture's size
// and a procedure reading it with `image` through readhexstring, then the rows as
// hexadecimal text, then "showpage". Black-and-white pictures are drawn with 1 bit a pixel
// (a set bit white), every other kind as 8-bit gray levels from GrayTable.

#include <cstdint>
#include <string>

#include "convert/format_writer.h"

// Where the picture lands on the page: its lower left corner, in points.
inline constexpr uint16_t EpsLeft = 25;
inline constexpr uint16_t EpsBottom = 40;
// The most hexadecimal digits on one line of picture data.
inline constexpr uint16_t EpsDigitsPerLine = 250;

class EpsFormat : public FormatWriter {
public:
    // `title`: the target's name as held; `size_percent`: EpsSize, one pixel being
    // size_percent / 100 points; `landscape`: the picture turned by 90 degrees (its top row
    // on the right); `invert`: levels, and the bits of black-and-white pictures, turned over.
    EpsFormat(std::string title, uint16_t size_percent, bool landscape, bool invert);

    void WriteHeader(ByteSink& sink) override;
    void WriteRow(ByteSink& sink) override;
    void WriteEnd(ByteSink& sink) override;

private:
    // Leaves the row's bytes to encode in GrayLine; answers their number.
    uint16_t RowBytes() const;

    std::string title_;
    uint16_t size_percent_;
    bool landscape_;
    bool invert_;
};
