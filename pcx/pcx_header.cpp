/*
 * Reads a PCX header and sets up the current picture. ReadPcxHeader reads the header, derives
 * width, height and kind, and checks the geometry. A refusal sets ImageKind to 0 and returns
 * before any palette work. Otherwise it fills Palette for the kind, scales Palette to 6 bits when
 * asked, and only then builds GrayTable from it. IsPcxFile is a quick probe that overwrites
 * PcxHeader and reports every failure as false.
 */
#include "pcx/pcx_header.h"

#include <algorithm>

#include "pcx/codec_buffers.h"
#include "pcx/dos_file.h"
#include "pcx/tone_curves.h"
#include "platform/failure.h"

namespace {

// The bounds are inclusive, so Xmin 0 and Xmax 639 give 640. Xmin 1 and Xmax 0 give 0, which
// CheckGeometry refuses as kEmpty.
uint16_t WidthOf(const PcxFileHeader& header) {
    return static_cast<uint16_t>(header.Xmax - header.Xmin + 1);
}

uint16_t HeightOf(const PcxFileHeader& header) {
    return static_cast<uint16_t>(header.Ymax - header.Ymin + 1);
}

// Any other pair of Planes and BitsPerPixel gives 0, which CheckGeometry refuses as kUnknownKind.
uint16_t KindOf(const PcxFileHeader& header) {
    if (header.Planes == 1 && header.BitsPerPixel == 1) return kMonoKind;
    if (header.Planes == 4 && header.BitsPerPixel == 1) return kPlanarKind;
    if (header.Planes == 1 && header.BitsPerPixel == 8) return kIndexedKind;
    if (header.Planes == 3 && header.BitsPerPixel == 8) return kRgbKind;
    return 0;
}

// Whether the decoders and converters can hold every line of the picture.
PcxRefusal CheckGeometry(const PcxFileHeader& header, uint16_t kind, uint16_t width, uint16_t height) {
    if (kind == 0) return PcxRefusal::kUnknownKind;
    if (width == 0 || height == 0) return PcxRefusal::kEmpty;
    if (width > MaxPcxWidth) return PcxRefusal::kTooWide;
    const uint32_t bytes_per_line = header.BytesPerLine;
    // This is computed in 32 bits. Width 640 at 1 bit needs 640 bits, so BytesPerLine 80 passes
    // and 79 is refused.
    if (bytes_per_line * 8 < uint32_t{width} * header.BitsPerPixel) return PcxRefusal::kLineTooShort;
    // 16-colour lines are also spread to one byte per pixel (8 per plane byte).
    const uint32_t widest = kind == kPlanarKind ? 8 * bytes_per_line : header.Planes * bytes_per_line;
    if (widest > LineCapacity) return PcxRefusal::kLineTooLong;
    return PcxRefusal::kNone;
}

void ReadHeaderInto(DosReadFile& file, const std::string& name, PcxFileHeader& header) {
    ReadAllOrThrow(file, &header, PcxHeaderSize, "Reading the header of " + name);
}

void ReadIndexedPalette(const std::string& name) {
    const std::string what = "Reading the palette of " + name;
    DosReadFile file;
    OpenOrThrow(file, name);
    const uint32_t size = FileSizeOrThrow(file, what);
    // The 256-colour palette is the file's last 768 bytes, so the file must hold at least the
    // header and the palette.
    if (size < PcxHeaderSize + PcxPaletteSize) {
        throw platform::DosFailure(platform::DosError::kReadFault, what + " (the file ends too soon)");
    }
    uint32_t position = 0;
    platform::CheckDos(platform::SeekFile(file.Handle(), static_cast<int32_t>(size - PcxPaletteSize),
                                          platform::SeekOrigin::kStart, position),
                       what);
    ReadAllOrThrow(file, Palette.data(), PcxPaletteSize, what);
}

void FillPalette(uint16_t kind, const std::string& name) {
    switch (kind) {
        case kMonoKind:
            // Entry 0 stays black from the clearing in ReadPcxHeader; bytes 3 to 47 make entries 1
            // to 15 white.
            std::fill(Palette.begin() + 3, Palette.begin() + 48, 255);
            break;
        case kPlanarKind:
            // An all-zero ColorMap is replaced in PcxHeader itself, so later readers of the header
            // see the default colours too.
            if (std::all_of(std::begin(PcxHeader.ColorMap), std::end(PcxHeader.ColorMap),
                            [](uint8_t byte) { return byte == 0; })) {
                std::copy(DefaultPalette16.begin(), DefaultPalette16.end(), PcxHeader.ColorMap);
            }
            std::copy(std::begin(PcxHeader.ColorMap), std::end(PcxHeader.ColorMap), Palette.begin());
            break;
        case kIndexedKind:
            ReadIndexedPalette(name);
            break;
        case kRgbKind:
            // Pixels packed as 3 bits red, 3 bits green, 2 bits blue.
            for (int i = 0; i < 256; ++i) {
                // For example, i = 182 gives red 160, green (20 << 3) = 160 and blue (2 << 6) =
                // 128.
                Palette[3 * i] = static_cast<uint8_t>(i & 224);
                Palette[3 * i + 1] = static_cast<uint8_t>((i & 28) << 3);
                Palette[3 * i + 2] = static_cast<uint8_t>((i & 3) << 6);
            }
            break;
    }
}

void FillGrayTable(uint16_t kind, bool dac_range, uint16_t gamma, uint16_t contrast) {
    // The identity stays for kinds 1 and 24, where the value is already a level.
    for (int i = 0; i < 256; ++i) GrayTable[i] = static_cast<uint8_t>(i);
    if (kind == kPlanarKind || kind == kIndexedKind) {
        for (int i = 0; i < 256; ++i) {
            const int red = Palette[3 * i], green = Palette[3 * i + 1], blue = Palette[3 * i + 2];
            // This uses the already scaled Palette, so the levels are in the same units; white 255
            // gives 255 and, in 6-bit units, 63 gives 63.
            GrayTable[i] = static_cast<uint8_t>((30 * red + 59 * green + 11 * blue) / 100);
        }
    }
    // Black-and-white pictures get no gamma or contrast.
    if (kind == kMonoKind) return;
    // A cancelled tone dialog leaves 0: that means no change, never a division by 0.
    if (gamma == 0) gamma = 100;
    if (contrast == 0) contrast = 100;
    if (gamma != 100) {
        // Gamma is applied before contrast, and both curves are told which units the levels are
        // in.
        for (uint8_t& level : GrayTable) level = GammaCurve(level, gamma, dac_range);
    }
    if (contrast != 100) {
        for (uint8_t& level : GrayTable) level = ContrastCurve(level, contrast, dac_range);
    }
}

}  // namespace

const char* PcxRefusalText(PcxRefusal refusal) {
    switch (refusal) {
        case PcxRefusal::kNone: return "readable";
        case PcxRefusal::kUnknownKind: return "not a black-and-white, 16-, 256- or true-colour PCX picture";
        case PcxRefusal::kEmpty: return "the picture has no pixels";
        case PcxRefusal::kTooWide: return "the picture is wider than 3801 pixels";
        case PcxRefusal::kLineTooShort: return "the scan lines are shorter than the picture's width";
        case PcxRefusal::kLineTooLong: return "the scan lines are too long to decode";
    }
    // This is reached only for a value outside the listed enumerators.
    return "unreadable";
}

bool IsPcxFile(const std::string& name) {
    DosReadFile file;
    if (file.Open(name) != platform::DosError::kNone) return false;
    uint32_t size = 0;
    if (platform::FileSize(file.Handle(), size) != platform::DosError::kNone || size < PcxHeaderSize) {
        return false;
    }
    uint32_t read = 0;
    if (platform::ReadFile(file.Handle(), &PcxHeader, PcxHeaderSize, read) != platform::DosError::kNone ||
        read != PcxHeaderSize) {
        return false;
    }
    // Only the maker byte and the width are tested here; the kind and the line sizes are left to
    // ReadPcxHeader.
    return PcxHeader.Manufacturer == 10 && WidthOf(PcxHeader) <= MaxPcxWidth;
}

PcxRefusal ReadPcxHeader(const std::string& name, bool dac_range, uint16_t gamma, uint16_t contrast) {
    // Cleared so that entries a kind does not fill stay black.
    Palette.fill(0);
    {
        DosReadFile file;
        OpenOrThrow(file, name);
        ReadHeaderInto(file, name, PcxHeader);
    }
    PictureWidth = WidthOf(PcxHeader);
    PictureHeight = HeightOf(PcxHeader);
    const uint16_t kind = KindOf(PcxHeader);
    const PcxRefusal refusal = CheckGeometry(PcxHeader, kind, PictureWidth, PictureHeight);
    if (refusal != PcxRefusal::kNone) {
        ImageKind = 0;
        return refusal;
    }
    ImageKind = kind;
    PaletteDacRange = dac_range;
    FillPalette(kind, name);
    if (dac_range) {
        // Dropping the two low bits maps 8-bit levels to 6-bit: 255 becomes 63.
        for (uint8_t& byte : Palette) byte = static_cast<uint8_t>(byte >> 2);
    }
    FillGrayTable(kind, dac_range, gamma, contrast);
    return PcxRefusal::kNone;
}
