/*
 * Reads, writes, fills and recolours runs of cells in one row of the visible text page. Every run
 * goes through ClipRun, which reads the geometry afresh, drops the cells that lie off the screen
 * and finds the buffer address of the first visible cell. The caller's buffer is indexed past the
 * skipped cells, so each visible cell keeps its place in it.
 */
#include "textui/text_cells.h"

#include <algorithm>
#include <vector>

#include "platform/memory.h"
#include "textui/screen_geometry.h"

namespace {

// The part of a run that lies on the screen: its first column and the cells to skip.
struct VisibleRun {
    int first_column = 1;
    int skipped = 0;
    int count = 0;
    platform::FarAddress address;
};

VisibleRun ClipRun(int column, int row, int count) {
    const ScreenGeometry geometry = ReadScreenGeometry();
    VisibleRun run;
    // A row off the screen or an empty run gives count 0, and the callers then touch nothing.
    if (row < 1 || row > geometry.rows || count <= 0) return run;
    run.first_column = std::max(column, 1);
    // Example: column -1 and count 5 on 80 columns give first_column 1, skipped 2, last column 3
    // and count 3.
    run.skipped = run.first_column - column;
    const int last_column = std::min(column + count - 1, int{geometry.columns});
    run.count = std::max(0, last_column - run.first_column + 1);
    // Example: row 2, column 1 on 80 columns is cell 80, at byte 160 past the page offset.
    const int cell = (row - 1) * geometry.columns + (run.first_column - 1);
    run.address = {geometry.segment, static_cast<uint16_t>(geometry.page_offset + cell * 2)};
    return run;
}

}  // namespace

void ReadRowCells(int column, int row, int count, uint8_t* cells) {
    const VisibleRun run = ClipRun(column, row, count);
    if (run.count > 0) platform::CopyFromMemory(cells + run.skipped * 2, run.address, run.count * 2);
}

void WriteRowCells(int column, int row, int count, const uint8_t* cells) {
    const VisibleRun run = ClipRun(column, row, count);
    if (run.count > 0) platform::CopyToMemory(run.address, cells + run.skipped * 2, run.count * 2);
}

void FillRowCells(int column, int row, int count, uint8_t character, uint8_t attribute) {
    if (count <= 0) return;
    std::vector<uint8_t> cells(static_cast<std::size_t>(count) * 2);
    for (std::size_t i = 0; i < cells.size(); i += 2) {
        cells[i] = character;
        cells[i + 1] = attribute;
    }
    WriteRowCells(column, row, count, cells.data());
}

void SetRowAttributes(int column, int row, int count, uint8_t attribute) {
    if (count <= 0) return;
    std::vector<uint8_t> cells(static_cast<std::size_t>(count) * 2);
    // The run is read, changed and written back, so the characters on screen stay as they are.
    ReadRowCells(column, row, count, cells.data());
    for (std::size_t i = 1; i < cells.size(); i += 2) cells[i] = attribute;
    WriteRowCells(column, row, count, cells.data());
}
