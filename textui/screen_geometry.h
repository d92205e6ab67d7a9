#pragma once
// The text screen's geometry as the video BIOS keeps it in its data area at 0040h. The
// screen module reads it before every drawing operation, so a mode or line-count change made
// anywhere is followed at once.

#include <cstdint>

struct ScreenGeometry {
    uint8_t mode = 3;            // current video mode, without the "keep memory" bit
    uint8_t columns = 80;
    uint8_t rows = 25;           // the stored last-row index plus 1
    uint16_t page_offset = 0;    // byte offset of the visible page in the text buffer
    uint16_t segment = 0xB800;   // B000h in mode 7, B800h otherwise
};

ScreenGeometry ReadScreenGeometry();
