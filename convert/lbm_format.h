#pragma once
// The format code of the LBM writer: an IFF FORM of type ILBM with ByteRun1 compression and as
// many bit planes as the picture has bits per pixel (1, 4, 8 or 24), rows top row first, plane
// 0 (the lowest bit of each pixel value) first within a row. IFF numbers are big-endian.

#include <cstdint>

#include "convert/format_writer.h"

class LbmFormat : public FormatWriter {
public:
    void WriteHeader(ByteSink& sink) override;
    void WriteRow(ByteSink& sink) override;
    void WriteEnd(ByteSink& sink) override;

    // The bytes of one row of one bit plane: ILBM rows are whole 16-bit words.
    static uint16_t PlaneRowBytes(uint16_t width) { return static_cast<uint16_t>(2 * ((width + 15) / 16)); }

private:
    uint16_t plane_bytes_ = 0;
    uint32_t body_start_ = 0;  // offset of the BODY chunk's data
};
