#pragma once
// One gray level per pixel of the decoded line, in the units of GrayTable, left in GrayLine.
// With `invert` the levels are turned over (top - level), top being that of the current
// Palette (63 or 255); callers pass the program's InvertOutput setting.

#include <cstdint>

// From four bit planes of `plane_bytes` bytes each (16-colour pictures).
void GrayFromPlanes(uint16_t plane_bytes, uint16_t pixels, bool invert);
// From byte pixels (256-colour pictures); the levels are also left in DecodedLine.
void GrayFromIndices(uint16_t pixels, bool invert);
// From three byte planes `pixels` bytes apart (true-colour pictures): the weighted sum of red,
// green and blue (6-bit when `dac_range`), inverted before it is looked up in GrayTable.
void GrayFromRgb(uint16_t pixels, bool dac_range, bool invert);
