#pragma once
// Where the art of an ANSI file ends. Most files carry a description at their end: an
// end-of-text byte (1Ah), optionally a comment block ("COMNT" and 64 bytes per line), then a
// 128-byte record starting "SAUCE00" whose byte 104 counts the comment lines. That is no
// art, and the display stops at the 1Ah before it.

#include <cstdint>
#include <span>

// The most bytes at the end of a file that can hold the record and its comment block.
inline constexpr uint32_t kLongestSauceTail = 1 + 5 + 255 * 64 + 128;

// The number of bytes to show of a file of `file_size` bytes whose last `tail.size()`
// bytes are `tail`: the offset of the 1Ah that precedes a SAUCE record (with or without its
// comment block), or the whole file.
uint32_t ArtLength(std::span<const uint8_t> tail, uint32_t file_size);
