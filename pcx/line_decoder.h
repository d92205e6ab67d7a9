#pragma once
// Run-length decoding of PCX scan lines out of the two-half ring of file data. A byte below
// 192 is one data byte; a byte of 192 or more is a count (its low 6 bits) and the next byte is
// stored that many times. After index RingHalfSize - 1 of a half, decoding goes on at index 0
// of the other half; the caller notices the switch because pos went down.

#include <cstdint>

// The two halves of the ring, RingHalfSize bytes each.
struct RingHalves {
    const uint8_t* half[2];
};

// Decodes from half `which` at `pos` into `out` until at least `needed` bytes are stored; a
// run that crosses `needed` is completed (the overshoot follows the line), but nothing is
// stored at or beyond `capacity`. A count of 0 consumes its value byte and stores nothing.
// One call consumes fewer than RingHalfSize bytes, so it crosses into the other half at most
// once; a line that would need more is completed with zeros. On return pos is the index of
// the next unread byte.
void DecodeRuns(RingHalves ring, uint8_t which, uint16_t& pos, uint32_t needed, uint8_t* out,
                uint32_t capacity);

// The decoders of the four kinds, from RingBuffer into DecodedLine.
// Kind 1: one plane; Kind 4: four planes. In each plane the bits after the last pixel are
// cleared, the padding bytes past the width included.
void DecodeMonoLine(uint8_t which, uint16_t& pos, uint16_t bytes_per_line, uint16_t width);
void DecodePlanarLine(uint8_t which, uint16_t& pos, uint16_t bytes_per_line, uint16_t width);
// Kind 8: one byte per pixel.
void DecodeIndexedLine(uint8_t which, uint16_t& pos, uint16_t bytes_per_line);
// Kind 24: three byte planes, red, green, blue.
void DecodeRgbLine(uint8_t which, uint16_t& pos, uint16_t bytes_per_line);
