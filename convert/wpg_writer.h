#pragma once
// Conversion of one PCX file to a WordPerfect graphics file of the same name (.WPG).
// True-colour pictures are skipped without a message.

#include <string>

// Converts the PCX file `name` (a catalogue name); sets `cancelled` when the user ends the
// conversion with Esc.
void WriteWpg(const std::string& name, bool& cancelled);
