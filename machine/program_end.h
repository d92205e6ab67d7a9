#pragma once
// How a run of the program ends before its entry point returns: Terminate, a fatal exit,
// or the machine itself (the key script used up). It unwinds to the boot code, which
// restores the screen, prints what the program wrote to standard output and exits with the
// code. It is not a std::exception, so the program's own handlers for I/O failures never
// catch it.

#include <string>

namespace machine {

struct ProgramEnd {
    int exit_code = 0;
    std::string message;  // for standard error; empty when the program ended itself
};

}  // namespace machine
