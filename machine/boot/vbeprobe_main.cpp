// The VESA report program on the emulated PC.

#include <unistd.h>

#include <iostream>

#include "machine/boot/boot.h"

int VbeprobeMain();  // the program's entry point

int main(int argc, char** argv, char** environment) {
    // The report is printed only: no screen, and the terminal is left as it is.
    return machine::boot::Boot(argc, argv, environment, VbeprobeMain, std::cout, std::cerr,
                               {.uses_screen = false, .output_is_terminal = isatty(STDOUT_FILENO) == 1});
}
