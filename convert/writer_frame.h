#pragma once
// The frame every writer runs in: the skip test, the header, the progress line with its bar,
// the row loop over the PCX file, the gathering of output in OutputBuffer, Esc and the
// clean-up (the partial target erased on Esc and on a failure, which RunJob then shows).

#include <string>

#include "convert/format_writer.h"

// What tells the writers' frames apart.
struct WriterTraits {
    const char* extension;      // "LBM": the target is MakeTargetName(name, extension)
    const char* label_end;      // ": " (" :" for BMP)
    bool half_cells = true;     // the bar shows half cells (not for EPS)
    bool tone_settings = true;  // ReadPcxHeader with Gamma and Contrast; false: 100 and 100 (TIF)
    bool true_colour = true;    // kind 24 is written; false: skipped without a message (WPG)
    bool append_then_flush = false;  // TIF and EPS gather a row first, then flush
};

// Converts one PCX file `name` (a catalogue name) with `format`; sets `cancelled` on Esc.
void RunWriter(const std::string& name, bool& cancelled, const WriterTraits& traits, FormatWriter& format);

// The name with its last three characters replaced by `extension`.
std::string MakeTargetName(const std::string& name, const std::string& extension);
