#pragma once
// Runs of cells in one row of the visible text page, at 1-based screen positions. A cell is
// two bytes, character then attribute, as in the text buffer. Cells outside the screen are
// left alone (reads leave the destination bytes unchanged).

#include <cstdint>

void ReadRowCells(int column, int row, int count, uint8_t* cells);
void WriteRowCells(int column, int row, int count, const uint8_t* cells);
void FillRowCells(int column, int row, int count, uint8_t character, uint8_t attribute);
// Sets the attributes of a run, keeping its characters.
void SetRowAttributes(int column, int row, int count, uint8_t attribute);
