#pragma once
// Run-length encoding of one scan line into PCX form: runs of equal bytes become a count byte
// (192 + length, at most 63) and the value; a single byte below 192 stands for itself. The
// planes of a line are one byte sequence, so a run may go on from one plane into the next.

#include <cstdint>

// Encodes `count` bytes of `line` into `out` (room for 2 × count bytes) and answers the
// number of bytes written.
uint32_t EncodeRuns(const uint8_t* line, uint32_t count, uint8_t* out);

// Encodes the first n bytes of WorkLine (n ≥ 1) into EncodedLine; answers the bytes written.
uint16_t EncodeLine(uint16_t n);
