#pragma once
// The layout of an uncompressed Windows 3 bitmap with the bits per pixel of the PCX kind:
// 1, 4, 8 or 24. Rows are stored bottom row first, each padded to a multiple of 4 bytes.

#include <cstdint>

#include "jobs/byte_sink.h"

// Bytes of one stored row of a picture `width` pixels wide of `kind`. Black-and-white rows
// hold the picture's width, not BytesPerLine, which a file may pad further.
uint16_t BmpRowLength(uint16_t kind, uint16_t width);

// The 14-byte file header, the 40-byte information block and, for kinds 1, 4 and 8, the
// palette from Palette (8-bit units), for the current picture. The file size field is 0
// until PatchBmpFileSize.
void WriteBmpHeader(ByteSink& sink);
void PatchBmpFileSize(ByteSink& sink);

// Turns the current picture's decoded line at the start of DecodedLine into a stored row of
// BmpRowLength bytes there: kind 4 as nibbles, kind 24 as blue, green, red; the bytes past
// the pixels are zero.
void MakeBmpRow();
