// The current picture and the codec's fixed tables.

#include "pcx/codec_tables.h"
#include "pcx/ega_colour.h"
#include "pcx/pcx_header.h"

PcxFileHeader PcxHeader{};
uint16_t PictureWidth = 0;
uint16_t PictureHeight = 0;
uint16_t ImageKind = 0;
std::array<uint8_t, 768> Palette{};
std::array<uint8_t, 256> GrayTable{};
bool PaletteDacRange = false;
std::array<uint8_t, 48> DefaultPalette16{};
std::array<uint8_t, 17> DefaultEgaRegisters{};

namespace {

// The standard 16 colours in 8-bit units.
constexpr std::array<uint8_t, 48> kStandardPalette16 = {
    0,   0,   0,   0,   0,   168, 0,   168, 0,   0,   168, 168, 168, 0,   0,   168,
    0,   168, 168, 84,  0,   168, 168, 168, 84,  84,  84,  84,  84,  252, 84,  252,
    84,  84,  252, 252, 252, 84,  84,  252, 84,  252, 252, 252, 84,  252, 252, 252};

// The colour codes of the standard EGA colours in the 16 registers, then the border.
constexpr std::array<uint8_t, 17> kStandardEgaRegisters = {0,  1,  2,  3,  4,  5,  20, 7, 56,
                                                           57, 58, 59, 60, 61, 62, 63, 0};

}  // namespace

uint8_t PaletteTop() { return PaletteDacRange ? 63 : 255; }

void InitCodecTables() {
    DefaultPalette16 = kStandardPalette16;
    DefaultEgaRegisters = kStandardEgaRegisters;
}
