#pragma once
// Conversion of one PCX file to an Encapsulated PostScript file of the same name (.EPS), in
// gray levels, at the size and orientation of GlobalSettings.EpsSize and EpsLandscape.

#include <string>

// Converts the PCX file `name` (a catalogue name); sets `cancelled` when the user ends the
// conversion with Esc.
void WriteEps(const std::string& name, bool& cancelled);
