#pragma once
// Converters between the layouts of a line, on the codec's line buffers. Each reads
// DecodedLine, builds its result in a scratch buffer (AuxLine for the two triple converters,
// WorkLine for all others) and copies the result back to the start of DecodedLine.
// n = pixels, s = plane length in bytes (BytesPerLine); pixel x of RGB planes is at x,
// s + x and 2s + x.

#include <cstdint>

// Four bit planes of s bytes to 8 × s byte pixels (0-15).
void PlanesToBytes(uint16_t plane_bytes);
// One bit plane to byte pixels 0 or 1.
void MonoToBytes(uint16_t pixels);
// One bit plane to four identical planes of ceil(n / 8) bytes (pixels 0 or 15).
void MonoToPlanes(uint16_t pixels);
// Byte pixels (palette indices) to four planes of ceil(n / 8) bytes of NearestEga indices.
void IndicesToEgaPlanes(uint16_t pixels);
// RGB planes to byte pixels: red 3 bits, green 3 bits, blue 2 bits.
void RgbTo332(uint16_t plane_bytes);
// RGB planes to 15-bit hi-colour words, low byte first.
void RgbTo555(uint16_t pixels, uint16_t plane_bytes);
// RGB planes to 16-bit hi-colour words, low byte first.
void RgbTo565(uint16_t pixels, uint16_t plane_bytes);
// RGB planes to red-green-blue triples.
void RgbToTriples(uint16_t pixels, uint16_t plane_bytes);
// RGB planes to blue-green-red triples.
void RgbToBgrTriples(uint16_t pixels, uint16_t plane_bytes);
// Byte pixels to red-green-blue triples from Palette.
void IndicesToTriples(uint16_t pixels);
// Byte pixels in WorkLine (cut to 4 bits there) to four planes of ceil(n / 8) bytes in
// DecodedLine; the first n bytes of the planes are copied back to WorkLine.
void BytesToPlanes(uint16_t pixels);
