// The VIZMOR program on the emulated PC.

#include <unistd.h>

#include <iostream>

#include "machine/boot/boot.h"

int VizmorMain();  // the program's entry point

namespace {
// The browser fills the PC's 25-row screen; its own start-up check looks at the columns only.
constexpr int kScreenRows = 25;
}  // namespace

int main(int argc, char** argv, char** environment) {
    return machine::boot::Boot(argc, argv, environment, VizmorMain, std::cout, std::cerr,
                               {.minimum_terminal_rows = kScreenRows, .output_is_terminal = isatty(STDOUT_FILENO) == 1});
}
