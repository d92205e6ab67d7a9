/*
 * Drives a FormatWriter as the writer frame does: the header, then one WriteRow after each decoded
 * line for PictureHeight rows, then the end, all into a MemorySink.
 */
#include "tests/convert/format_rows.h"

#include <gtest/gtest.h>

#include "pcx/pcx_header.h"
#include "pcx/pcx_line_reader.h"

namespace convert_test {

std::vector<uint8_t> RowsThroughFormat(const std::string& name, FormatWriter& format, uint16_t gamma,
                                       uint16_t contrast) {
    EXPECT_TRUE(IsPcxFile(name)) << name;
    const PcxRefusal refusal = ReadPcxHeader(name, false, gamma, contrast);
    EXPECT_EQ(refusal, PcxRefusal::kNone) << name << ": " << PcxRefusalText(refusal);
    // A refused header leaves no rows to read, so an empty result is answered.
    if (refusal != PcxRefusal::kNone) return {};
    MemorySink sink;
    format.WriteHeader(sink);
    PcxLineReader reader;
    reader.Open(name);
    for (uint32_t row = 0; row < PictureHeight; ++row) {
        reader.ReadLine();
        format.WriteRow(sink);
    }
    format.WriteEnd(sink);
    return sink.bytes();
}

}  // namespace convert_test
