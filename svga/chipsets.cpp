/*
 * Turns a chipset number into its display name by indexing a 45-entry table, one entry for each
 * number from 0 to 44. The uneven trailing blanks are kept as stored, and any number past 44
 * yields an empty string.
 */
#include "svga/chipsets.h"

#include <array>

namespace {

// The index equals the number each entry starts with. Entry 19 is the one CompleteVesaName
// rewrites from index 8, so its closing parenthesis must stay at that position.
constexpr std::array<const char*, 45> kChipsetNames = {
    "0 (Unsupported)        ",
    "1 (Reserved)    ",
    "2 (EGA-Card)         ",
    "3 (Standard VGA-card)",
    "4 (ATI-VGA)          ",
    "5 (Trident)",
    "6 (Genoa)   ",
    "7 (Paradise)     ",
    "8 (Tseng ET 3000)",
    "9 (Tseng ET 4000)      ",
    "10 (Tseng 4000 HiColor)",
    "11 (OAK 37)            ",
    "12 (OAK 67) ",
    "13 (Video 7)",
    "14 (Ahead A)",
    "15 (Ahead B)         ",
    "16 (ChipTech 451)",
    "17 (ChipTech 452)",
    "18 (ChipTech 453)",
    "19 (VESA)            ",
    "20 (Tseng 1Mb 24-bit)",
    "21 (OAK 77)          ",
    "22 (MXIC)   ",
    "23 (Realtek)",
    "24 (Matrox) ",
    "25 (OAK 57)",
    "26 (OAK 83)",
    "27 (OAK 87)",
    "28 (S3 911)",
    "29 (S3 924)",
    "30 (S3 928)",
    "31 (S3 80X)",
    "32 (S3 864)",
    "33 (S3 964)",
    "34 (Compaq)      ",
    "35 (ChipTech 450)",
    "36 (ChipTech 455)",
    "37 (ChipTech 456)",
    "38 (ChipTech 457)  ",
    "39 (ChipTech 65520)",
    "40 (ChipTech 65530)",
    "41 (ChipTech 65510)",
    "42 (ChipTech 64200)",
    "43 (ChipTech 64300)",
    "44 (Advance Logic) ",
};

}  // namespace

std::string ChipsetDisplayName(uint16_t chipset) {
    return chipset < kChipsetNames.size() ? kChipsetNames[chipset] : "";
}
