#pragma once
// The header probes: one per listed kind, each searching the current directory for its mask
// and appending an entry for every file its quick look at the header accepts, with the
// picture's width, height and colour depth.

#include <cstdint>

#include "catalogue/file_catalogue.h"

struct HeaderValues {
    uint16_t width = 0;
    uint16_t height = 0;
    uint16_t depth = 0;
};

// The smallest k >= 1 whose bit is set in n (2 gives 1, 16 gives 4, 255 gives 1); 0 when no
// bit above bit 0 is set.
uint16_t LowestBitIndex(uint16_t n);

// The depth of a PCX picture from its planes and bits per pixel: 1, 4, 8 or 24; 0 for a
// combination the codec does not read.
uint16_t PcxDepth(uint8_t planes, uint8_t bits_per_pixel);

// Format tests on the bytes a probe reads from the start of a file (see ProbeFormat).
bool TestPcxHeader(const uint8_t* header, HeaderValues& values);
bool TestGifHeader(const uint8_t* header, HeaderValues& values);
bool TestWpgHeader(const uint8_t* header, HeaderValues& values);
bool TestTgaHeader(const uint8_t* header, HeaderValues& values);
bool TestLbmHeader(const uint8_t* header, HeaderValues& values);
bool TestBmpHeader(const uint8_t* header, HeaderValues& values);
// The TIF test reads the header and the first directory of an open file; a file too short
// for either, or whose directory lies beyond its end, is refused.
bool TestTifFile(uint16_t handle, HeaderValues& values);

// What a probe looks for. Files of `minimum_size` bytes or less are refused; `header_bytes`
// from the start go to `test`. Probes with no test list every file without opening it.
struct ProbeFormat {
    FileKind kind;
    const char* mask;
    uint32_t minimum_size;
    uint32_t header_bytes;
    bool (*test)(const uint8_t* header, HeaderValues& values);
    uint8_t viewable;
};

// The nine probes, in the order the scan runs them. Each appends at `count` while it is
// below 1000 and shows the running count.
void ProbePcxFiles(uint16_t& count);
void ProbeAnsFiles(uint16_t& count);
void ProbeGifFiles(uint16_t& count);
void ProbeWpgFiles(uint16_t& count);
void ProbeTgaFiles(uint16_t& count);
void ProbeTifFiles(uint16_t& count);
void ProbeLbmFiles(uint16_t& count);
void ProbeEpsFiles(uint16_t& count);
void ProbeBmpFiles(uint16_t& count);

inline constexpr uint16_t kProbeLimit = 1000;
