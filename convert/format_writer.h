#pragma once
// The part of a writer that knows its format. The frame (writer_frame.h) tests and opens the
// source, reads its header into the codec's current picture (PcxHeader, ImageKind,
// PictureWidth, PictureHeight, Palette), decodes one row at a time into DecodedLine and calls
// the format code with the sink of the target; it owns the files, the progress line, Esc and
// the clean-up. The format code touches no file.

#include "jobs/byte_sink.h"

class FormatWriter {
public:
    virtual ~FormatWriter() = default;
    // What comes before the pixel data: header, palette, prologue.
    virtual void WriteHeader(ByteSink& sink) = 0;
    // One row, top row first, as the decoder of the current ImageKind left it at the start of
    // DecodedLine; the format code may convert it in place and use WorkLine, AuxLine and
    // GrayLine as scratch.
    virtual void WriteRow(ByteSink& sink) = 0;
    // What comes after the last row, and the patches of lengths known only now. Not called
    // when the conversion is cancelled.
    virtual void WriteEnd(ByteSink& sink) = 0;
};
