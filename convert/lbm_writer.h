#pragma once
// The LBM writer: one PCX file to an IFF ILBM picture of the same name with extension LBM.

#include <string>

// Converts the PCX file `name` (a catalogue name); sets `cancelled` when the user ends it with
// Esc.
void WriteLbm(const std::string& name, bool& cancelled);
