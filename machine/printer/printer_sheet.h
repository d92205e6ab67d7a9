#pragma once
// The paper in a page printer: a sheet of dots at the printer's resolution, one page wide,
// on which the interpreters print. Dots past the right edge are lost; dots below the page's
// bottom stay for the next page, as on fan-fold paper.

#include <cstdint>
#include <functional>
#include <vector>

namespace machine::printer {

struct PrinterPage {
    uint32_t width = 0;   // dots
    uint32_t height = 0;  // dots
    uint32_t x_dpi = 0;
    uint32_t y_dpi = 0;
    std::vector<uint8_t> dots;  // width x height, row by row: 1 = a dot, 0 = paper
};

// Where a printer's finished pages go.
using PageOut = std::function<void(const PrinterPage&)>;

class PrinterSheet {
public:
    PrinterSheet(uint32_t width, uint32_t height, uint32_t x_dpi, uint32_t y_dpi);

    uint32_t width() const { return width_; }
    uint32_t height() const { return height_; }

    // Prints a block of w x h dots with its top left corner at x, y.
    void Mark(uint32_t x, uint32_t y, uint32_t w, uint32_t h);
    // The page has been printed on (blank rows count: the paper moved under the head).
    void Touch() { touched_ = true; }
    bool Touched() const { return touched_; }
    // Sends the current page out, if it was printed on, and moves on to the next.
    void EjectPage(const PageOut& out);

private:
    const uint32_t width_;
    const uint32_t height_;
    const uint32_t x_dpi_;
    const uint32_t y_dpi_;
    std::vector<uint8_t> dots_;  // grows downwards as rows are printed
    bool touched_ = false;
};

}  // namespace machine::printer
