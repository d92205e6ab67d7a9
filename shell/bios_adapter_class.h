#pragma once
// The adapter class as the video BIOS reports it, for the start-up while the graphics driver
// with its chipset probes is not part of the program: no usable adapter (0), an EGA (2) or a
// VGA (3), with the driver's names and memory sizes for those classes.

#include <cstdint>
#include <string>

struct BiosAdapterClass {
    uint16_t chipset = 0;
    std::string name;
    uint16_t memory_kb = 0;
};

BiosAdapterClass ClassifyAdapterFromBios();
