#pragma once
// The 6-bit EGA colour model: bits 0, 1, 2 are the primary blue, green and red (two thirds
// intensity), bits 3, 4, 5 the secondary blue, green and red (one third). Matching palette
// colours to the nearest of the 16 colours in the adapter's palette registers.

#include <array>
#include <cstdint>

// The standard colour codes of the 16 registers and the border (InitCodecTables).
extern std::array<uint8_t, 17> DefaultEgaRegisters;
// The register set the viewer programs into the adapter; BuildNearestEga reads entries 0-15.
extern std::array<uint8_t, 17> EgaRegisters;
// Entry i: the register index (0-15) whose colour is nearest to Palette entry i.
extern std::array<uint8_t, 256> NearestEga;

// The colour code of a colour in 6-bit units (0-63).
uint8_t RgbToEga(uint8_t red, uint8_t green, uint8_t blue);
// Sum of the squared differences of the components' weights (primary 16, secondary 32).
uint16_t EgaDistance(uint8_t a, uint8_t b);
// The index (0-15) of the register among the first 16 of `registers` whose colour is nearest
// to `code`; ties keep the lower index.
uint8_t NearestEgaRegister(uint8_t code, const std::array<uint8_t, 17>& registers);
// Fills NearestEga entries 0 to count - 1 from Palette (6-bit units) and EgaRegisters; ties
// keep the lower register index.
void BuildNearestEga(uint16_t count);
