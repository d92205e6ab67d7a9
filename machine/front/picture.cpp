/*
 * Turns a text snapshot into an RGB frame by drawing each cell's glyph from the console font in
 * colours chosen from its attribute, and writes any frame to a PNG through libpng. Colours
 * resolves an attribute to foreground and background indices, sending monochrome screens through
 * the cell-look helpers, and TextColour maps an index to RGB. RenderTextScreen lays out cells left
 * to right and top to bottom at three bytes per pixel, and WritePng reads that same packed layout
 * one row of width × 3 bytes at a time.
 */
#include "machine/front/picture.h"

#include <png.h>

#include <array>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <memory>

#include "machine/front/cell_look.h"

namespace machine::front {

namespace {

constexpr std::array<Rgb, 16> kTextColours{{
    {0x00, 0x00, 0x00}, {0x00, 0x00, 0xAA}, {0x00, 0xAA, 0x00}, {0x00, 0xAA, 0xAA},
    {0xAA, 0x00, 0x00}, {0xAA, 0x00, 0xAA}, {0xAA, 0x55, 0x00}, {0xAA, 0xAA, 0xAA},
    {0x55, 0x55, 0x55}, {0x55, 0x55, 0xFF}, {0x55, 0xFF, 0x55}, {0x55, 0xFF, 0xFF},
    {0xFF, 0x55, 0x55}, {0xFF, 0x55, 0xFF}, {0xFF, 0xFF, 0x55}, {0xFF, 0xFF, 0xFF},
}};

struct CellColours {
    int foreground;
    int background;
    bool underline;
};

// The monochrome look is converted to a colour attribute and split into its two nibbles, so a
// monochrome screen is drawn from the same colour table; underline is carried separately because
// no colour expresses it.
CellColours MonochromeColours(uint8_t attribute) {
    const CellLook look = MonochromeLook(attribute);
    const uint8_t shown = ColourAttributeFor(look);
    return {shown & 15, shown >> 4, look.underline};
}

CellColours Colours(const vga::TextSnapshot& screen, uint8_t attribute) {
    if (screen.monochrome) return MonochromeColours(attribute);
    // With blink enabled, bit 7 is not part of the colour: attribute 0x9E gives background 1,
    // while with blink off it gives background 9.
    const int background = screen.blink_enabled ? (attribute >> 4) & 7 : attribute >> 4;
    return {attribute & 15, background, false};
}

}  // namespace

// The mask keeps any index within 0..15, so out-of-range values wrap instead of reading past the
// table.
Rgb TextColour(int index) { return kTextColours[index & 15]; }

vga::Frame RenderTextScreen(const vga::TextSnapshot& screen, const ConsoleFont& font) {
    vga::Frame frame;
    const int height = font.height();
    frame.width = screen.columns * ConsoleFont::kWidth;
    frame.height = screen.rows * height;
    // Zero-filled, then overwritten pixel by pixel; 80 columns × 8 by 25 rows × 16 gives a 640 ×
    // 400 frame of 768000 bytes.
    frame.rgb.assign(static_cast<std::size_t>(frame.width) * frame.height * 3, 0);
    for (int row = 0; row < screen.rows; ++row) {
        for (int column = 0; column < screen.columns; ++column) {
            const vga::TextCell& cell = screen.cells[static_cast<std::size_t>(row) * screen.columns + column];
            const CellColours colours = Colours(screen, cell.attribute);
            const Rgb foreground = TextColour(colours.foreground);
            const Rgb background = TextColour(colours.background);
            const uint8_t* glyph = font.Glyph(cell.character);
            for (int y = 0; y < height; ++y) {
                uint8_t bits = glyph[y];
                // Underline replaces the cell's bottom scan line with all bits set, so it runs the
                // full 8 pixels in the foreground colour.
                if (colours.underline && y == height - 1) bits = 0xFF;
                uint8_t* pixel = &frame.rgb[((static_cast<std::size_t>(row) * height + y) * frame.width +
                                             static_cast<std::size_t>(column) * ConsoleFont::kWidth) * 3];
                for (int x = 0; x < ConsoleFont::kWidth; ++x, pixel += 3) {
                    // Bit 7 is the leftmost pixel, so x = 0 tests 0x80 and x = 7 tests 0x01.
                    const Rgb& colour = (bits & (0x80 >> x)) ? foreground : background;
                    pixel[0] = colour.red;
                    pixel[1] = colour.green;
                    pixel[2] = colour.blue;
                }
            }
        }
    }
    return frame;
}

bool WritePng(const std::string& path, const vga::Frame& frame, std::string& error) {
    if (frame.width <= 0 || frame.height <= 0) {
        error = "nothing to show";
        return false;
    }
    // The deleter closes the file on every return path, including after a libpng failure.
    std::unique_ptr<FILE, int (*)(FILE*)> file(std::fopen(path.c_str(), "wb"), std::fclose);
    if (!file) {
        error = std::strerror(errno);
        return false;
    }
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png ? png_create_info_struct(png) : nullptr;
    if (png == nullptr || info == nullptr) {
        png_destroy_write_struct(&png, &info);
        error = "out of memory";
        return false;
    }
    // libpng reports errors by longjmp back to this point, where setjmp then returns nonzero; the
    // structures are freed before the failure is reported.
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        error = "the PNG library failed";
        return false;
    }
    png_init_io(png, file.get());
    png_set_IHDR(png, info, static_cast<png_uint_32>(frame.width), static_cast<png_uint_32>(frame.height), 8,
                 PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_write_info(png, info);
    for (int y = 0; y < frame.height; ++y) {
        // Each row begins width × 3 bytes after the previous one, which is the layout
        // RenderTextScreen builds.
        png_write_row(png, &frame.rgb[static_cast<std::size_t>(y) * frame.width * 3]);
    }
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    // libpng may leave data buffered in the FILE, so the flush here brings out a write error
    // before the deleter closes the file.
    if (std::fflush(file.get()) != 0) {
        error = std::strerror(errno);
        return false;
    }
    return true;
}

}  // namespace machine::front
