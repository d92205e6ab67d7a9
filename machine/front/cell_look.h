#pragma once
// How a text cell looks where there are no colours to show its attribute: on a monochrome
// monitor, and in a terminal without colours. Both know only a few looks (normal, bright,
// reverse video, underlined, invisible), so the attribute is reduced to one of them.

#include <cstdint>

namespace machine::front {

struct CellLook {
    bool hidden = false;     // blanks only: the character is not shown
    bool reverse = false;    // dark on light
    bool bright = false;     // the intensity bit: bright or bold
    bool underline = false;
};

// A monochrome monitor: background 7 with foreground 0 is reverse video, foreground 1 on
// black is underlined, foreground and background 0 are invisible, the intensity bit (3) is
// bright, anything else is normal.
CellLook MonochromeLook(uint8_t attribute);

// The colour attribute that shows `look` on a colour display: light gray or white on black,
// black on light gray for reverse video, black on black when hidden. Underlining is left to
// whoever draws the cell.
uint8_t ColourAttributeFor(const CellLook& look);

// A colour attribute in a terminal without colours, following the monochrome rules where the
// colour screen's meaning allows: a light background (anything but black and blue) is
// reverse video, so the cursor bar and the pop-up windows stand out from the blue screen;
// the intensity bit is bold; red, the colour that marks things (tagged files, the chosen
// item of a menu), is underlined as foreground or background; blue foreground on black is
// underlined and equal foreground and background are invisible, as on a monochrome monitor.
// With `blink_enabled` bit 7 blinks and is not part of the background.
CellLook ColourlessLook(uint8_t attribute, bool blink_enabled);

}  // namespace machine::front
