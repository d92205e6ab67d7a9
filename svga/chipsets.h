#pragma once
// The chipset list: ChipsetId numbers and their display names, trailing blanks included.

#include <cstdint>
#include <string>

inline constexpr uint16_t kChipsetNone = 0;
inline constexpr uint16_t kChipsetReserved = 1;
inline constexpr uint16_t kChipsetEga = 2;
inline constexpr uint16_t kChipsetVga = 3;
inline constexpr uint16_t kChipsetAti = 4;
inline constexpr uint16_t kChipsetTsengHiColor = 10;
inline constexpr uint16_t kChipsetVesa = 19;
inline constexpr uint16_t kChipsetTseng24Bit = 20;
inline constexpr uint16_t kChipsetMatrox = 24;
inline constexpr uint16_t kChipsetS3First = 28;
inline constexpr uint16_t kChipsetS3Last = 33;
inline constexpr uint16_t kChipsetCompaq = 34;
inline constexpr uint16_t kChipsetLast = 44;

// The display name as stored, for example "9 (Tseng ET 4000)      ".
std::string ChipsetDisplayName(uint16_t chipset);
