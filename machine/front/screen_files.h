#pragma once
// What the monitor shows, written to files: the text screen as UTF-8 lines, its attributes
// as hex digits, and the picture as a PNG (a graphics mode pixel for pixel, a text mode drawn
// with the console font).

#include <string>

#include "machine/front/key_script.h"
#include "machine/vga/adapter.h"

namespace machine {
class Machine;
}

namespace machine::front {

// ScreenRows lines of ScreenColumns characters, code page 437 as UTF-8, each ended by "\n".
std::string TextDump(const vga::TextSnapshot& screen);
// ScreenRows lines of two upper-case hex digits per cell, each ended by "\n".
std::string AttributeDump(const vga::TextSnapshot& screen);

// Writes the screen file a script step asks for; a file that cannot be written ends the run
// (ProgramEnd) with a message naming it.
void WriteScreenFile(Machine& machine, ScriptStep::Kind kind, const std::string& path);

}  // namespace machine::front
