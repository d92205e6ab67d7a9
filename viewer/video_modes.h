#pragma once
// The list of video modes the program offers: the driver's modes that fit the adapter's
// memory and colour depth, sorted, each with its menu text, and the default choice.

#include <array>
#include <cstdint>

#include "textui/menu.h"

struct VideoMode {
    uint16_t Number = 0;  // the driver's mode number
    uint16_t Width = 0;
    uint16_t Height = 0;
    uint16_t Bits = 0;    // 4, 8, 15, 16 or 24
};

inline constexpr int kMaxVideoModes = 50;

extern std::array<VideoMode, kMaxVideoModes> VideoModeList;
extern uint16_t VideoModeCount;
// Item i carries the menu text of mode i, column 2, row i.
extern std::array<MenuItem, kMaxVideoModes> ModeMenu;

// Once at start-up, after DriverInit and AdapterMemoryKb: fills the list and the menu and
// sets GlobalSettings.CurrentMode (and clears GraphicsUsable on a monochrome display, or
// when no mode fits).
void BuildVideoModeList();
// The same for a DAC of `max_colour_bits` colour bits instead of the driver's own figure.
void BuildVideoModeList(uint8_t max_colour_bits);
// Quicksort of entries first..last (0-based) by depth, then width, then height.
void SortVideoModes(int first, int last);
// " 1024 x  768 x 64k ": the 19-character menu text of a mode.
std::string VideoModeText(const VideoMode& mode);
