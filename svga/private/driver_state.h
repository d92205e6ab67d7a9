#pragma once
// The graphics driver's state, private to the driver: one record for the whole run, filled by
// DriverInit and the chipset probes, read by the queries, the mode switch and the line
// operations. The rest of the program reaches it through svga/svga_driver.h.

#include <array>
#include <cstdint>
#include <string>

#include "platform/memory.h"

// One graphics mode of an adapter family.
struct ModeEntry {
    uint16_t Number = 0;       // BIOS mode number; 100h and above are extended; 0 ends a table
    uint16_t Width = 0;
    uint16_t Height = 0;
    uint8_t ColorBits = 0;     // 4 (planar), 8, 15, 16, 24
    uint8_t StorageBits = 0;   // 0: as ColorBits; 32 for 24-bit pixels kept in four bytes
    uint16_t BytesPerLine = 0; // 0: width x bytes per pixel; else the mode's fixed pitch
};

inline constexpr int kModeTableSize = 43;     // entries, plus the terminating zero entry
inline constexpr int kVesaModeTableSize = 23;  // entries, plus the terminating zero entry
inline constexpr int kChipsetCount = 45;       // ChipsetId 0..44

using SelectBankRoutine = void (*)();

struct SvgaDriverState {
    uint16_t Chipset = 2;          // the ChipsetId in use
    uint16_t VideoMemoryKb = 256;
    uint8_t MaxColorBits = 8;      // deepest colour depth the DAC is taken to support
    uint8_t ChipRevision = 0;      // read by some probes for their memory-size rule
    bool SkipVesa = false;         // "/SKIPVESA"
    uint16_t ForcedChipset = 0;    // "/CHIPSET=" or "/CHIPSET:"; 0 = detect
    bool ColorDisplay = true;      // false when the BIOS mode at start is 7
    SelectBankRoutine SelectBank = nullptr;
    uint8_t CurrentBank = 0;       // the 64 KB window of video memory now at A000:0000

    // The current mode.
    uint16_t ModeNumber = 0;
    uint16_t ModeWidth = 0;
    uint16_t ModeHeight = 0;
    uint8_t ColorBits = 0;
    uint8_t StorageBits = 0;
    uint16_t BytesPerLine = 0;
    bool ModeSetFailed = false;

    std::array<ModeEntry, kModeTableSize + 1> ModeTable{};
    uint16_t ModeCount = 0;
    // The VESA family's table, built by BuildVesaModeTable.
    std::array<ModeEntry, kVesaModeTableSize + 1> VesaModeTable{};

    // The chipset's display name; the VESA probe completes chipset 19's with the version.
    std::string VesaChipsetName;

    // Buffers the video BIOS fills, in the program's data segment: the controller
    // information (4F00h) and the mode information (4F01h); and a copy of the first 128
    // mode numbers of the BIOS's list.
    platform::FarAddress VesaInfoBlock;
    platform::FarAddress VesaModeInfoBlock;
    // DefaultDacTable followed by TextPaletteRegisters, for the BIOS palette calls.
    platform::FarAddress PaletteTables;
    std::array<uint16_t, 128> VesaModeList{};
};

extern SvgaDriverState SvgaDriver;

// Puts the driver back to its state before DriverInit (chipset 2, 256 KB, 8 bits, the four
// standard modes) and allocates its BIOS buffers.
void ResetSvgaDriver();
