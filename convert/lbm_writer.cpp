/*
 * Runs one LBM conversion: ILBM format code through the shared writer frame, extension LBM.
 */
#include "convert/writers.h"

#include "convert/lbm_format.h"
#include "convert/writer_frame.h"

void WriteLbm(const std::string& name, bool& cancelled) {
    static constexpr WriterTraits kTraits{.extension = "LBM", .label_end = ": "};
    LbmFormat format;
    RunWriter(name, cancelled, kTraits, format);
}
