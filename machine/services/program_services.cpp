// The program's side of DOS start-up and exit in platform/dos.h: its arguments, its
// environment block, standard output and the exit code.

#include "machine/machine.h"
#include "machine/program_end.h"
#include "platform/dos.h"

namespace platform {

std::vector<std::string> ProgramArguments() { return machine::WorkingMachine().arguments; }

std::vector<std::string> EnvironmentStrings() { return machine::WorkingMachine().environment; }

// Kept until the screen is given back, so that it is not drawn over the program's screen.
void WriteStandardOutput(const std::string& text) { machine::WorkingMachine().standard_output += text; }

void Terminate(int exit_code) { throw machine::ProgramEnd{exit_code, {}}; }

}  // namespace platform
