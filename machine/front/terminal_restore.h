#pragma once
// Giving the terminal back on every way out. The normal ways (the run ends, a fatal error
// unwinds to the boot code) end curses properly; a signal from outside (SIGTERM, SIGHUP,
// SIGINT, SIGQUIT) or a crash (SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT) may strike at any
// moment, so its handler only writes the prepared reset sequence and the saved terminal
// modes back (both safe inside a signal handler) and then lets the signal take its course.

#include <string>

namespace machine::front {

// Remembers the terminal's modes now (call it before curses changes them) and installs the
// signal handlers.
void ArmTerminalRestore();
// The bytes that take the terminal out of the program's screen (known once curses runs).
void SetTerminalResetSequence(const std::string& reset_sequence);
// Puts the previous signal dispositions back.
void DisarmTerminalRestore();

}  // namespace machine::front
