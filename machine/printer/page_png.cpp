/*
 * Writes a PrinterPage as a one-bit grayscale PNG through libpng. WritePagePng opens the file and
 * sets the header and the resolution, and WriteRows packs each row eight dots to a byte. libpng
 * reports errors by jumping back to the setjmp point, which destroys the write structures and
 * answers false. The FILE's unique_ptr closes the file on every return.
 */
#include "machine/printer/page_png.h"

#include <png.h>

#include <cstdio>
#include <memory>
#include <vector>

namespace machine::printer {

namespace {

constexpr double kMetresPerInch = 0.0254;

struct FileCloser {
    void operator()(FILE* file) const { std::fclose(file); }
};

// The page's rows through `row`, packed: bit 7 the leftmost pixel, 1 white (gray level 1),
// 0 black. Kept out of the function that sets the error jump, so that no local of the loop
// lives across it.
[[gnu::noinline]] void WriteRows(png_structp png, const PrinterPage& page, std::vector<png_byte>& row) {
    for (uint32_t y = 0; y < page.height; ++y) {
        const uint8_t* dots = page.dots.data() + static_cast<std::size_t>(y) * page.width;
        std::fill(row.begin(), row.end(), png_byte{0xFF});
        for (uint32_t x = 0; x < page.width; ++x) {
            // A marked dot clears its bit: x = 10 clears mask 0x20 in byte 1.
            if (dots[x] != 0) row[x / 8] = static_cast<png_byte>(row[x / 8] & ~(0x80 >> (x % 8)));
        }
        png_write_row(png, row.data());
    }
}

}  // namespace

bool WritePagePng(const std::string& path, const PrinterPage& page) {
    // Mode "x" fails if the file exists, so an existing page is never overwritten.
    std::unique_ptr<FILE, FileCloser> file(std::fopen(path.c_str(), "wbx"));
    if (file == nullptr) return false;
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png != nullptr ? png_create_info_struct(png) : nullptr;
    if (info == nullptr) {
        png_destroy_write_struct(&png, nullptr);
        return false;
    }
    // Allocated before setjmp; 1020 dots need (1020 + 7) / 8 = 128 bytes.
    std::vector<png_byte> row((page.width + 7) / 8);
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        return false;
    }
    png_init_io(png, file.get());
    png_set_IHDR(png, info, page.width, page.height, 1, PNG_COLOR_TYPE_GRAY, PNG_INTERLACE_NONE,
                 PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    // pHYs takes dots per metre, rounded: 120 dpi gives 4724, 72 dpi gives 2835, 300 dpi gives
    // 11811.
    png_set_pHYs(png, info, static_cast<png_uint_32>(page.x_dpi / kMetresPerInch + 0.5),
                 static_cast<png_uint_32>(page.y_dpi / kMetresPerInch + 0.5), PNG_RESOLUTION_METER);
    png_write_info(png, info);
    WriteRows(png, page, row);
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    // Flushing shows a write error still in the stdio buffer; the deleter then closes the file.
    return std::fflush(file.get()) == 0;
}

}  // namespace machine::printer
