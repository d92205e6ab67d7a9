#pragma once
// The graphics modes each adapter family offers, in the order ModeTable lists them.

#include <cstdint>
#include <span>

#include "svga/private/driver_state.h"

// The four modes every adapter from EGA upwards has: 0Dh, 10h, 12h, 13h.
std::span<const ModeEntry> StandardModes();
// The modes InitAdapter appends for `chipset` (for 19 the initial VESA table).
std::span<const ModeEntry> ChipsetModes(uint16_t chipset);
// The modes BuildVesaModeTable checks, in order.
std::span<const ModeEntry> VesaCandidates();
