#pragma once
// A writer's format code run as the writer frame runs it, with the target kept in memory.

#include <cstdint>
#include <string>
#include <vector>

#include "convert/format_writer.h"

namespace convert_test {

// Reads the PCX file `name` of the current machine with IsPcxFile, ReadPcxHeader (8-bit
// palette, `gamma` and `contrast`) and the line reader, and hands the header, every row from
// the top and the end to `format`. Answers the bytes it wrote; fails the current test when
// the codec refuses the file.
std::vector<uint8_t> RowsThroughFormat(const std::string& name, FormatWriter& format, uint16_t gamma = 100,
                                       uint16_t contrast = 100);

}  // namespace convert_test
