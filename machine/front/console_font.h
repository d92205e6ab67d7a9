#pragma once
// The VGA-style console font the text screen is drawn with outside a terminal: Debian's PSF
// console fonts (console-setup-linux, /usr/share/consolefonts): 8x16 for 25 rows on a VGA,
// 8x14 for 25 rows on an EGA or a monochrome display, 8x8 for 43 and 50 rows. Their glyphs are found through each font's Unicode table, so the 256 codes
// of code page 437 are taken from the first font of a short list that has them.

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace machine::front {

// The font height (16, 14 or 8) that draws a text mode whose character cells are
// `character_height` scan lines high: the font of that height, 8 for the 43- and 50-row
// modes.
int ConsoleFontHeightFor(int character_height);

class ConsoleFont {
public:
    static constexpr int kWidth = 8;

    // The font `height` pixels high (8, 14 or 16); nothing when no font file can be read, with
    // the reason in `error`.
    static std::optional<ConsoleFont> Load(int height, std::string& error);

    int height() const { return height_; }
    // One byte per glyph row, bit 7 the leftmost pixel.
    const uint8_t* Glyph(uint8_t code) const { return &glyphs_[code * static_cast<std::size_t>(height_)]; }

private:
    explicit ConsoleFont(int height) : height_(height), glyphs_(256 * static_cast<std::size_t>(height), 0) {}

    int height_;
    std::vector<uint8_t> glyphs_;
};

}  // namespace machine::front
