/*
 * Runs the WPG format code in the shared writer frame, with gamma and contrast applied,
 * true-colour pictures skipped and the output flushed before each row is gathered.
 */
#include "convert/writers.h"

#include "convert/wpg_format.h"
#include "convert/writer_frame.h"

void WriteWpg(const std::string& name, bool& cancelled) {
    const WriterTraits traits{.extension = "WPG",
                              .label_end = ": ",
                              .half_cells = true,
                              .tone_settings = true,
                              .true_colour = false,
                              .append_then_flush = false};
    WpgFormat format;
    RunWriter(name, cancelled, traits, format);
}
