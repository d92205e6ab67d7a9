#pragma once
// ByteRun1, the run-length compression of IFF bitmaps: a control byte c of 0 to 127 is
// followed by c + 1 literal bytes; a control byte of 129 to 255 (-127 to -1) is followed by one
// byte that stands 257 - c times (2 to 128). Control byte 128 is never written.

#include <cstdint>

// Compresses the `planes` x `plane_bytes` bytes at the start of DecodedLine, one plane row
// after another, into EncodedLine and answers the number of bytes written. No packet crosses
// from one plane row into the next, so that readers can decode each row on its own.
uint32_t EncodeByteRun1(uint16_t plane_bytes, uint16_t planes);
