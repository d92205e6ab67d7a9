#pragma once
// The current picture: the PCX header as read from the file, the picture's size and kind, its
// palette and the gray level of every palette entry. One picture at a time; the last call of
// ReadPcxHeader fills everything that every reader, converter and writer then uses.

#include <array>
#include <bit>
#include <cstdint>
#include <string>

static_assert(std::endian::native == std::endian::little, "the header is held byte for byte");

// The first 128 bytes of a PCX file, byte for byte (little-endian words).
struct PcxFileHeader {
    uint8_t Manufacturer;   // 10 for a PCX file
    uint8_t Version;
    uint8_t Encoding;       // run-length encoding is always assumed
    uint8_t BitsPerPixel;   // bits of one pixel in each plane
    uint16_t Xmin;
    uint16_t Ymin;
    uint16_t Xmax;
    uint16_t Ymax;
    uint16_t HDpi;
    uint16_t VDpi;
    uint8_t ColorMap[48];   // 16 RGB triples: the palette of 16-colour pictures
    uint8_t Reserved;
    uint8_t Planes;
    uint16_t BytesPerLine;  // bytes of one plane of one decoded scan line
    uint16_t PaletteInfo;
    uint8_t Filler[58];
};
static_assert(sizeof(PcxFileHeader) == 128);

inline constexpr uint32_t PcxHeaderSize = 128;
inline constexpr uint32_t PcxPaletteSize = 768;

// The kinds of picture the codec reads (ImageKind); 0 when there is no usable picture.
inline constexpr uint16_t kMonoKind = 1;
inline constexpr uint16_t kPlanarKind = 4;
inline constexpr uint16_t kIndexedKind = 8;
inline constexpr uint16_t kRgbKind = 24;

extern PcxFileHeader PcxHeader;
extern uint16_t PictureWidth;
extern uint16_t PictureHeight;
extern uint16_t ImageKind;
extern std::array<uint8_t, 768> Palette;    // red, green, blue per entry
extern std::array<uint8_t, 256> GrayTable;  // gray level per palette index (kind 24: per level)
// Whether Palette and GrayTable are in the 6-bit units of a VGA colour register.
extern bool PaletteDacRange;
// The standard 16-colour palette in 8-bit units (InitCodecTables).
extern std::array<uint8_t, 48> DefaultPalette16;

// The highest level of the units of the current Palette: 63 or 255.
uint8_t PaletteTop();

// Why ReadPcxHeader refused a picture; kNone when it can be read.
enum class PcxRefusal : uint8_t {
    kNone,
    kUnknownKind,      // Planes and BitsPerPixel are none of the four kinds
    kEmpty,            // width or height 0
    kTooWide,          // wider than MaxPcxWidth
    kLineTooShort,     // BytesPerLine holds fewer pixels than the width
    kLineTooLong,      // the decoded line would not fit the line buffers
};
const char* PcxRefusalText(PcxRefusal refusal);

// Quick test: a file of at least 128 bytes that starts with 10 and is at most MaxPcxWidth
// pixels wide. Overwrites PcxHeader. Any I/O error answers false.
bool IsPcxFile(const std::string& name);

// Reads the header and palette of `name` into the current picture: Palette in 6-bit units
// when `dac_range`, else 8-bit; GrayTable shaped by `gamma` and `contrast` (per cent, 100 =
// unchanged, 0 taken as 100). A picture the codec cannot decode is refused before any line is
// read: ImageKind is then 0. I/O errors throw platform::DosFailure.
[[nodiscard]] PcxRefusal ReadPcxHeader(const std::string& name, bool dac_range, uint16_t gamma,
                                       uint16_t contrast);
