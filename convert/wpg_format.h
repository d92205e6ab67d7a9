#pragma once
// The format code of the WPG writer: a WordPerfect graphics file of version 1 holding one
// run-length compressed bitmap and its colour map, black and white with 1 bit a pixel, 16
// colours with 4 bits, 256 colours with 8 bits. True-colour pictures are not written (the
// frame skips them).

#include <cstdint>

#include "convert/format_writer.h"

class WpgFormat : public FormatWriter {
public:
    void WriteHeader(ByteSink& sink) override;
    void WriteRow(ByteSink& sink) override;
    void WriteEnd(ByteSink& sink) override;

private:
    uint32_t bitmap_record_ = 0;  // where the bitmap record starts, for its length
};
