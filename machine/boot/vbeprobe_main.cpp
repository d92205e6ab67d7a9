// The VESA report program on the emulated PC.

#include <iostream>

#include "machine/boot/boot.h"

int VbeprobeMain();  // the program's entry point

int main(int argc, char** argv, char** environment) {
    return machine::boot::Boot(argc, argv, environment, VbeprobeMain, std::cout, std::cerr);
}
