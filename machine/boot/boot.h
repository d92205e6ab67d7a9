#pragma once
// Starting the emulated PC and handing over to a program: the settings come from the
// environment (a bad value is refused with one line naming the variable and exit code 2,
// before the screen is touched), the machine is built and bound, the program's entry point
// runs, and however it ends the screen and the terminal are given back, what the program
// wrote to standard output is printed and its exit code returned.

#include <iosfwd>

namespace machine::boot {

using ProgramEntry = int (*)();

// How a program meets the host.
struct BootOptions {
    // A terminal of fewer rows is refused with one line and kTerminalTooShortExitCode (a
    // narrower one than the screen is left to the program, which sees a screen that narrow).
    int minimum_terminal_rows = 0;
    // False for a program that only prints: it runs without a screen, whatever the display
    // setting says, and the terminal stays as it is.
    bool uses_screen = true;
    // The standard output is a terminal: what the program wrote there in code page 437 is
    // shown in the terminal's character set; a file or pipe gets the bytes unchanged.
    bool output_is_terminal = false;
};

inline constexpr int kBadSettingExitCode = 2;
inline constexpr int kTerminalTooShortExitCode = 1;

// `environment` ends with nullptr, as main's third argument. Messages go to `errors`.
// "--help" and "--version" run without a screen.
int Boot(int argc, const char* const* argv, const char* const* environment, ProgramEntry entry,
         std::ostream& output, std::ostream& errors, const BootOptions& options = {});

}  // namespace machine::boot
