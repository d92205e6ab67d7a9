#pragma once
// The run-length packets of a WPG bitmap: a byte c from 1 to 125 is followed by c literal
// bytes; a byte 128 + k, k from 2 to 126, by one byte repeated k times. The bytes 0 and 128,
// which mean other things to a reader (runs of 255, repeated rows), are never written.

#include <cstdint>

// Compresses the first `n` bytes of DecodedLine into EncodedLine; answers the number of bytes
// written there (at most n + n div 125 + 1). Packets never reach past the n bytes, so rows
// compressed one by one stay apart.
uint16_t EncodeWpgRle(uint16_t n);
