#pragma once
// What the video BIOS extension tells about itself: its version, the adapter maker's name
// and the list of mode numbers it offers, and whether a mode is supported by the hardware.

#include <cstdint>
#include <string>
#include <vector>

struct VesaInfo {
    uint16_t version = 0;            // major in the high byte, minor in the low byte
    std::string oem_name;            // at most 255 characters
    std::vector<uint16_t> modes;     // in the BIOS's order, at most 256, without the FFFFh end
};

// Interrupt 10h, AX=4F00h: true when the BIOS answers 004Fh with a block signed "VESA";
// `info` is then filled.
bool GetVesaInfo(VesaInfo& info);

// Interrupt 10h, AX=4F01h: true when the BIOS answers 004Fh and bit 0 of the mode's
// attributes (supported by the hardware) is set.
bool IsModeSupported(uint16_t mode);
