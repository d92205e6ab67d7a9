/*
 * Keeps a page printer's dots in a buffer one page wide that grows downwards as blocks are marked.
 * EjectPage copies the first page's worth out through a PageOut callback and moves any rows below
 * it to the top for the next page.
 */
#include "machine/printer/printer_sheet.h"

#include <algorithm>

namespace machine::printer {

PrinterSheet::PrinterSheet(uint32_t width, uint32_t height, uint32_t x_dpi, uint32_t y_dpi)
    : width_(width), height_(height), x_dpi_(x_dpi), y_dpi_(y_dpi) {}

void PrinterSheet::Mark(uint32_t x, uint32_t y, uint32_t w, uint32_t h) {
    touched_ = true;
    if (x >= width_) return;
    w = std::min(w, width_ - x);
    // The buffer grows to cover rows y to y + h - 1 in full, zero-filled; e.g. width 100, y 10 and
    // h 2 need 1200 dots.
    const std::size_t rows_needed = static_cast<std::size_t>(y + h) * width_;
    if (dots_.size() < rows_needed) dots_.resize(rows_needed, 0);
    for (uint32_t row = y; row < y + h; ++row) {
        std::fill_n(dots_.begin() + static_cast<std::ptrdiff_t>(static_cast<std::size_t>(row) * width_ + x), w, 1);
    }
}

void PrinterSheet::EjectPage(const PageOut& out) {
    const std::size_t page_dots = static_cast<std::size_t>(width_) * height_;
    if (touched_) {
        PrinterPage page{width_, height_, x_dpi_, y_dpi_, std::vector<uint8_t>(page_dots, 0)};
        std::copy_n(dots_.begin(), std::min(page_dots, dots_.size()), page.dots.begin());
        out(page);
    }
    // What was printed below the page stays for the next one.
    const std::size_t kept = dots_.size() > page_dots ? dots_.size() - page_dots : 0;
    dots_.erase(dots_.begin(), dots_.end() - static_cast<std::ptrdiff_t>(kept));
    touched_ = kept != 0;
}

}  // namespace machine::printer
