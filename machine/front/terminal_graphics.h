#pragma once
// Graphics modes shown in a terminal: as sixel images (with the exact palette when the frame
// has 256 colours or fewer), as kitty graphics, or as Unicode mosaics, scaled to fit the
// terminal above its last row. Each encoder answers the bytes to write to the terminal with
// the cursor at the top-left cell.

#include <string>

#include "machine/settings.h"
#include "machine/vga/adapter.h"

namespace machine::front {

enum class GraphicsProtocol { kSixel, kKitty, kSymbols };

// What to ask the terminal (terminal_query.h) to learn what it can show: a kitty graphics
// query when the setting leaves the choice to the terminal, nothing otherwise.
std::string GraphicsQueries(TerminalGraphics setting);
// The protocol the setting names, or the one the terminal's answers to the graphics queries
// and to the device-attributes query allow.
GraphicsProtocol ChooseGraphicsProtocol(TerminalGraphics setting, const std::string& answers);
// The choice from the terminal's answers to the two queries.
GraphicsProtocol ProtocolFromAnswers(const std::string& answers, const std::string& term);

// The area a picture may use: whole cells, and the size of a cell in pixels.
struct CellArea {
    int columns = 80;
    int rows = 24;
    int cell_width = 8;
    int cell_height = 16;
};

// The largest size with the frame's aspect that fits `area`, never enlarged past a whole
// multiple of the frame.
void FitFrame(const vga::Frame& frame, const CellArea& area, int& width, int& height);
// Nearest-neighbour scaling, which keeps every colour of the source.
vga::Frame ScaleFrame(const vga::Frame& frame, int width, int height);

// The mosaic's size in cells: the whole area as far as the frame's aspect allows, larger or
// smaller than the frame (a mosaic has no pixels of its own to keep).
void MosaicSize(const vga::Frame& frame, const CellArea& area, int& columns, int& rows);

std::string EncodeSixel(const vga::Frame& frame);
std::string EncodeKitty(const vga::Frame& frame, const CellArea& area);
std::string EncodeSymbols(const vga::Frame& frame, const CellArea& area);

}  // namespace machine::front
