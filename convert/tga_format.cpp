#include "convert/tga_format.h"

#include "pcx/codec_buffers.h"
#include "pcx/line_converters.h"
#include "pcx/pcx_header.h"

namespace {

// Image types.
constexpr uint8_t kColourMapped = 1;
constexpr uint8_t kTrueColour = 2;
constexpr uint8_t kBlackAndWhite = 3;
constexpr uint16_t kMapEntries = 256;
constexpr uint8_t kTopRowFirst = 0x20;  // image descriptor bit 5
constexpr uint8_t kBlack = 0;
constexpr uint8_t kWhite = 255;

bool HasColourMap(uint16_t kind) { return kind == kPlanarKind || kind == kIndexedKind; }

uint8_t ImageType(uint16_t kind) {
    if (HasColourMap(kind)) return kColourMapped;
    return kind == kRgbKind ? kTrueColour : kBlackAndWhite;
}

// Black and white goes as 8-bit gray: readers refuse black-and-white images of 1 bit a pixel
// (only some read them).
uint8_t BitsPerPixel(uint16_t kind) { return static_cast<uint8_t>(kind == kRgbKind ? 24 : 8); }

}  // namespace

void TgaFormat::WriteHeader(ByteSink& sink) {
    const uint16_t kind = ImageKind;
    const bool mapped = HasColourMap(kind);
    sink.Append(uint8_t{0});                     // length of the image ID: none
    sink.Append(uint8_t{mapped});                // colour map present
    sink.Append(ImageType(kind));                // image type
    sink.AppendLe16(0);                          // first colour map entry
    sink.AppendLe16(mapped ? kMapEntries : 0);   // colour map length
    sink.Append(static_cast<uint8_t>(mapped ? 24 : 0));  // bits per colour map entry
    sink.AppendLe16(0);                          // x origin
    sink.AppendLe16(0);                          // y origin
    sink.AppendLe16(PictureWidth);               // width
    sink.AppendLe16(PictureHeight);              // height
    sink.Append(BitsPerPixel(kind));             // bits per pixel
    sink.Append(kTopRowFirst);                   // image descriptor
    if (!mapped) return;
    for (uint16_t i = 0; i < kMapEntries; ++i) {
        const uint8_t entry[3] = {Palette[3 * i + 2], Palette[3 * i + 1], Palette[3 * i]};  // blue, green, red
        sink.Append(entry);
    }
}

void TgaFormat::WriteRow(ByteSink& sink) {
    const uint16_t width = PictureWidth;
    uint32_t length = width;
    switch (ImageKind) {
        case kMonoKind:
            MonoToBytes(width);
            for (uint16_t x = 0; x < width; ++x) DecodedLine[x] = DecodedLine[x] ? kWhite : kBlack;
            break;
        case kPlanarKind: PlanesToBytes(PcxHeader.BytesPerLine); break;
        case kRgbKind:
            RgbToBgrTriples(width, PcxHeader.BytesPerLine);
            length = 3u * width;
            break;
        default: break;
    }
    sink.Append(std::span<const uint8_t>(DecodedLine.data(), length));
}
