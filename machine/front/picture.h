#pragma once
// Pictures of what the monitor shows, for files and windows: a text screen drawn with the
// console font in the standard text colours, and PNG files of a frame.

#include <string>

#include "machine/front/console_font.h"
#include "machine/vga/adapter.h"

namespace machine::front {

// The 16 text colours as 8-bit red, green, blue (the adapter's power-on palette).
struct Rgb {
    uint8_t red, green, blue;
};
Rgb TextColour(int index);

// The text screen as the monitor draws it: columns x 8 by rows x font height pixels, the
// foreground from attribute bits 0-3, the background from bits 4-7 (4-6 when bit 7 means
// blink); monochrome attributes as a monochrome monitor shows them. The cursor is not drawn.
vga::Frame RenderTextScreen(const vga::TextSnapshot& screen, const ConsoleFont& font);

// Answers false with the reason in `error`.
bool WritePng(const std::string& path, const vga::Frame& frame, std::string& error);

}  // namespace machine::front
