// The VIZMOR program on the emulated PC.

#include <iostream>

#include "machine/boot/boot.h"

int VizmorMain();  // the program's entry point

int main(int argc, char** argv, char** environment) {
    return machine::boot::Boot(argc, argv, environment, VizmorMain, std::cout, std::cerr);
}
