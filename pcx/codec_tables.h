#pragma once
// The codec's fixed tables, filled once at start-up.

// Fills DefaultPalette16 (pcx_header.h) and DefaultEgaRegisters (ega_colour.h).
void InitCodecTables();
