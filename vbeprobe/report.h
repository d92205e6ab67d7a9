#pragma once
// The report vbeprobe prints: a frame of code page 437 box-drawing bytes around the
// extension's version and name and a row for every standard mode the BIOS lists. Lines end
// with CR LF.

#include <cstdint>
#include <functional>
#include <string>

#include "vbeprobe/vesa_bios.h"

inline constexpr const char* kNoVesaLine = "VESA driver not installed!\r\n";

// `supported` answers for one mode number whether the adapter supports it; it is asked once
// for every row, in the order of the BIOS's list.
std::string VesaReport(const VesaInfo& info, const std::function<bool(uint16_t)>& supported);
