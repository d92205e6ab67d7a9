#include "convert/writers.h"

#include "convert/tif_format.h"
#include "convert/writer_frame.h"

void WriteTif(const std::string& name, bool& cancelled) {
    // The TIF writer keeps the palette as the file has it (no gamma, no contrast) and gathers
    // a row before it flushes.
    static constexpr WriterTraits kTraits{
        .extension = "TIF", .label_end = ": ", .tone_settings = false, .append_then_flush = true};
    TifFormat format;
    RunWriter(name, cancelled, kTraits, format);
}
