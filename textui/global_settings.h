#pragma once
// The program-wide settings and state, one record for the whole run. Every field is zero
// until the start-up gives it its default; nothing of it is kept between runs.

#include <array>
#include <cstdint>
#include <string>

struct GlobalSettingsRecord {
    bool AutoMode = false;         // pick the video mode per picture (F7 toggles; /AUTO)
    bool PcxOnly = false;          // list directories and PCX files only (/PCXONLY)
    uint16_t SlideDelay = 0;       // milliseconds between slides
    uint16_t AnsiDelay = 0;        // delay of the ANSI viewer
    uint8_t AnsiLines = 0;         // 0 = 25, 1 = 43, 2 = 50 text lines
    std::string TempDir;           // where "VIZMOR.$$$" is made; "" = the current directory
    std::string StartDir;          // the current directory at start, restored at the end
    bool CriticalError = false;    // set by the critical-error handler
    bool GraphicsUsable = false;   // false on a monochrome display
    uint8_t CurrentMode = 0;       // 1-based index into the video mode list
    uint16_t Gamma = 0;            // per cent, 100 = unchanged
    uint16_t Contrast = 0;         // per cent, 100 = unchanged
    uint16_t EpsSize = 0;          // per cent
    bool EpsLandscape = false;     // EPS pictures turned by 90 degrees
    bool InvertOutput = false;
    uint8_t PrinterDensity = 0;    // 0 = LOW, 1 = HIGH
    uint8_t PrinterPort = 0;       // 0..2 for LPT1..LPT3
    uint16_t CpuType = 0;          // index into CpuNames
    std::array<std::string, 9> CpuNames;
    std::string AdapterName;
    uint16_t AdapterMemoryKb = 0;
    bool TempStoreFull = false;    // the temporary file could not be written
};

extern GlobalSettingsRecord GlobalSettings;

// The drive the temporary file goes to (1 = A): the drive TempDir names, else the current
// drive. Its free space decides whether a picture can be stored there.
uint8_t TempDirDrive();
