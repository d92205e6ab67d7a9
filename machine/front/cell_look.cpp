/*
 * Reduces a text attribute byte to the few looks a colourless display has, and turns such a look
 * back into a colour attribute.
 */
#include "machine/front/cell_look.h"

namespace machine::front {

namespace {
constexpr int kBlack = 0, kBlue = 1, kRed = 4, kLightGray = 7;
constexpr uint8_t kIntensity = 0x08;
}  // namespace

CellLook MonochromeLook(uint8_t attribute) {
    CellLook look;
    // The mask drops intensity and blink, so 08h is still invisible, F0h reverse video and 09h
    // underlined and bright.
    switch (attribute & 0x77) {
        case 0x00: look.hidden = true; break;
        case 0x70: look.reverse = true; break;
        case 0x01: look.underline = true; [[fallthrough]];
        default: look.bright = (attribute & kIntensity) != 0; break;
    }
    return look;
}

uint8_t ColourAttributeFor(const CellLook& look) {
    if (look.hidden) return 0x00;
    if (look.reverse) return 0x70;
    return look.bright ? 0x0F : 0x07;
}

CellLook ColourlessLook(uint8_t attribute, bool blink_enabled) {
    const int foreground = attribute & 15;
    // Example: 1Eh, yellow on blue, gives foreground 14 and background 1, so it is bright only,
    // neither reverse nor underlined.
    const int background = blink_enabled ? (attribute >> 4) & 7 : attribute >> 4;
    CellLook look;
    if (foreground == background) {
        look.hidden = true;
        return look;
    }
    const int background_colour = background & kLightGray;
    look.reverse = background_colour != kBlack && background_colour != kBlue;
    look.bright = (attribute & kIntensity) != 0;
    look.underline = foreground == kRed || background_colour == kRed || (foreground == kBlue && background == kBlack);
    return look;
}

}  // namespace machine::front
