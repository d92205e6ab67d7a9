#include "jobs/progress_line.h"

#include "textui/screen.h"
#include "textui/window_table.h"

namespace {

constexpr char kFullCell = static_cast<char>(219);      // full block of code page 437
constexpr char kHalfCell = static_cast<char>(221);      // left half block
constexpr std::size_t kNameColumns = 12;
constexpr std::size_t kBarCells = 10;

std::string Padded(const std::string& name) {
    std::string shown = name.substr(0, kNameColumns);
    shown.resize(kNameColumns, ' ');
    return shown;
}

}  // namespace

ProgressWindow::ProgressWindow() { OpenWindow(WindowTable[kProgressWindow]); }

ProgressWindow::~ProgressWindow() { CloseWindow(); }

ProgressBar ProgressLine(const std::string& verb, const std::string& source, const std::string& target,
                         const std::string& end) {
    WriteAt(1, 1, verb + Padded(source) + " to " + Padded(target) + end);
    const ProgressBar bar{CursorColumn(), CursorRow()};
    WriteAt(bar.column, bar.row, std::string(kBarCells, '.'));
    return bar;
}

void DrawProgress(uint8_t x, uint8_t y, uint8_t n) {
    // The whole bar, dots included, every time: it looks the same as drawing only the
    // cells, and each row of a job writes the screen, so that the job is seen working.
    std::string cells(n / 2, kFullCell);
    if (n % 2 == 1) cells += kHalfCell;
    cells.resize(kBarCells, '.');
    WriteAt(x, y, cells);
}

uint8_t ProgressHalfCells(uint32_t done, uint32_t total) {
    return static_cast<uint8_t>((done * 100 / total) / 5);
}
