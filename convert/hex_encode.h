#pragma once
// Bytes as hexadecimal digits, the picture data of an EPS file read by readhexstring.

#include <cstdint>

// Turns the first `n` bytes of GrayLine into 2 x n digits "0123456789ABCDEF" at the start of
// WorkLine, the high nibble of each byte first.
void HexEncode(uint16_t n);
