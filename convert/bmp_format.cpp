#include "convert/bmp_format.h"

#include <algorithm>

#include "convert/planes_to_nibbles.h"
#include "pcx/codec_buffers.h"
#include "pcx/line_converters.h"
#include "pcx/pcx_header.h"

namespace {

constexpr uint32_t kFileHeaderBytes = 14;
constexpr uint32_t kInfoBytes = 40;
constexpr uint32_t kFileSizeOffset = 2;

uint32_t PaletteEntries(uint16_t kind) { return kind == kRgbKind ? 0 : 1u << kind; }

// The bytes of a row that hold pixels; the rest is alignment.
uint32_t PixelBytes(uint16_t kind, uint16_t width) {
    switch (kind) {
        case kMonoKind: return (width + 7u) / 8;
        case kPlanarKind: return (width + 1u) / 2;
        case kIndexedKind: return width;
        default: return 3u * width;
    }
}

}  // namespace

uint16_t BmpRowLength(uint16_t kind, uint16_t width) {
    return static_cast<uint16_t>((PixelBytes(kind, width) + 3) & ~3u);
}

void WriteBmpHeader(ByteSink& sink) {
    const uint16_t kind = ImageKind;
    const uint32_t entries = PaletteEntries(kind);
    const uint32_t image_bytes = uint32_t{BmpRowLength(kind, PictureWidth)} * PictureHeight;
    sink.Append("BM");
    sink.AppendLe32(0);                                          // file size, patched at the end
    sink.AppendLe16(0);                                          // reserved
    sink.AppendLe16(0);                                          // reserved
    sink.AppendLe32(kFileHeaderBytes + kInfoBytes + 4 * entries);  // offset of the pixel data
    sink.AppendLe32(kInfoBytes);                                 // size of the information block
    sink.AppendLe32(PictureWidth);                               // width
    sink.AppendLe32(PictureHeight);                              // height: positive, bottom row first
    sink.AppendLe16(1);                                          // planes
    sink.AppendLe16(kind);                                       // bits per pixel
    sink.AppendLe32(0);                                          // no compression
    sink.AppendLe32(image_bytes);                                // image size
    sink.AppendLe32(0);                                          // horizontal resolution
    sink.AppendLe32(0);                                          // vertical resolution
    sink.AppendLe32(0);                                          // colours used
    sink.AppendLe32(0);                                          // important colours
    for (uint32_t i = 0; i < entries; ++i) {
        const uint8_t entry[4] = {Palette[3 * i + 2], Palette[3 * i + 1], Palette[3 * i], 0};  // blue, green, red, 0
        sink.Append(entry);
    }
}

void PatchBmpFileSize(ByteSink& sink) { sink.PatchLe32(kFileSizeOffset, sink.Size()); }

void MakeBmpRow() {
    const uint16_t kind = ImageKind;
    if (kind == kPlanarKind) PlanesToNibbles(PcxHeader.BytesPerLine);
    if (kind == kRgbKind) RgbToBgrTriples(PictureWidth, PcxHeader.BytesPerLine);
    const uint32_t pixels = PixelBytes(kind, PictureWidth);
    std::fill(DecodedLine.begin() + pixels, DecodedLine.begin() + BmpRowLength(kind, PictureWidth), 0);
}
