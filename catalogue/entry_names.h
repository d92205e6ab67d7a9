#pragma once
// How entry names look and sort: padded so that the list aligns and the sort orders names by
// base name, then extension.

#include <cstdint>
#include <string>

inline constexpr uint8_t kDirectoryNameMode = 1;
inline constexpr uint8_t kFileNameMode = 2;

// Mode 1 (directories): ".." gets 10 blanks; a name under 12 characters without "." gets 11
// blanks, one with "." gets blanks before its first "." up to 12 characters. Mode 2 (files):
// blanks before the first "." up to 12 characters. At most 24 characters.
std::string FormatEntryName(const std::string& name, uint8_t mode);

// Sorts the entries first..last of the catalogue in place by Name (bytes as unsigned values,
// a prefix before the longer name), by a recursive quicksort exchanging whole records.
void SortEntries(uint16_t first, uint16_t last);
