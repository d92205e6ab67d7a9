#pragma once
// The tone curves that shape gray levels: gamma and contrast in per cent (100 = unchanged),
// for levels in 6-bit units (top 63) when `dac_range`, else 8-bit units (top 255).

#include <cstdint>

// top × (v / top) ^ (100 / gamma), rounded; 0 stays 0. `gamma` must not be 0.
uint8_t GammaCurve(uint8_t level, uint16_t gamma, bool dac_range);

// Pushes levels away from the middle (contrast > 100) or towards it (< 100); results above
// the top of the range are the top. `contrast` must not be 0.
uint8_t ContrastCurve(uint8_t level, uint16_t contrast, bool dac_range);
