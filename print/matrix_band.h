#pragma once
// One 8-dot band of a matrix printer: the eight picture lines held in WorkLine (band row k
// at byte k x bytes_per_line), turned into one byte per printer column and sent as a bit
// image.

#include <cstdint>

#include "print/printer_output.h"

// Builds the column bytes in AuxLine (band row r in bit 7 - r; complemented unless
// InvertOutput, since a PCX bit 1 is white and a printer bit 1 is a dot) and copies the
// first `width` of them to the start of WorkLine.
void TransposeBand(uint16_t width, uint16_t bytes_per_line);

// Transposes and sends the band: ESC "K" n (density 0) or ESC "L" 2n (density 1, every
// column byte twice), the column bytes one call each, then CR LF. Esc pressed meanwhile
// stops it with PrinterEscaped.
PrinterStatus PrintMatrixBand(uint16_t width, uint16_t bytes_per_line, uint8_t density);
