#pragma once
// The TIF writer: one PCX file to an uncompressed TIFF picture of the same name with extension
// TIF.

#include <string>

// Converts the PCX file `name` (a catalogue name); sets `cancelled` when the user ends it with
// Esc.
void WriteTif(const std::string& name, bool& cancelled);
