#include "convert/tif_format.h"

#include <cassert>
#include <span>
#include <vector>

#include "convert/planes_to_nibbles.h"
#include "pcx/codec_buffers.h"
#include "pcx/line_converters.h"
#include "pcx/pcx_header.h"

namespace {

enum FieldType : uint16_t { kShort = 3, kLong = 4 };

// One entry of the image file directory. A value that fits in four bytes stands in the entry
// itself (a SHORT in the first two); anything longer is elsewhere and the entry holds its
// offset.
struct DirectoryEntry {
    uint16_t tag;
    FieldType type;
    uint32_t count;
    uint32_t value;
};

constexpr uint32_t kDirectoryOffset = 8;
constexpr uint32_t kEntryBytes = 12;

// Where the parts of the file lie for the current picture.
struct Layout {
    bool palette;               // kinds 4 and 8 have a colour map
    uint32_t entry_count;       // directory entries
    uint32_t strip_offsets;     // the table of strip offsets, 4 bytes a row
    uint32_t strip_counts;      // the table of strip byte counts, 4 bytes a row
    uint32_t colour_map;        // 3 x 2^bits 16-bit values
    uint32_t colour_map_bytes;  // 0 without a colour map
    uint32_t first_row;
};

Layout CurrentLayout() {
    Layout layout{};
    layout.palette = ImageKind == kPlanarKind || ImageKind == kIndexedKind;
    layout.entry_count = layout.palette ? 12 : 11;
    layout.strip_offsets = kDirectoryOffset + 2 + layout.entry_count * kEntryBytes + 4;
    layout.strip_counts = layout.strip_offsets + 4u * PictureHeight;
    layout.colour_map = layout.strip_counts + 4u * PictureHeight;
    layout.colour_map_bytes = layout.palette ? 6u << ImageKind : 0;
    layout.first_row = layout.colour_map + layout.colour_map_bytes;
    return layout;
}

// The directory of the current picture, in ascending tag order as TIFF requires. A picture
// without a colour map has no colour-map entry: readers refuse one with no values.
std::vector<DirectoryEntry> Directory(const Layout& layout, uint32_t row_bytes) {
    const uint32_t height = PictureHeight;
    // A single strip's offset and byte count fit in their entries.
    const bool one_strip = height == 1;
    std::vector<DirectoryEntry> entries = {
        {254, kLong, 1, 0},                                                         // NewSubfileType
        {256, kShort, 1, PictureWidth},                                             // ImageWidth
        {257, kShort, 1, PictureHeight},                                            // ImageLength
        {258, kShort, 1, ImageKind == kRgbKind ? 8u : ImageKind},                   // BitsPerSample
        {259, kShort, 1, 1},                                                        // Compression: none
        {262, kShort, 1, ImageKind == kMonoKind ? 1u : layout.palette ? 3u : 2u},  // Photometric
        {273, kLong, height, one_strip ? layout.first_row : layout.strip_offsets},  // StripOffsets
        {277, kShort, 1, ImageKind == kRgbKind ? 3u : 1u},                          // SamplesPerPixel
        {278, kShort, 1, 1},                                                        // RowsPerStrip
        {279, kLong, height, one_strip ? row_bytes : layout.strip_counts},          // StripByteCounts
        {284, kShort, 1, 1},                                                        // PlanarConfiguration
    };
    if (layout.palette) entries.push_back({320, kShort, layout.colour_map_bytes / 2, layout.colour_map});  // ColorMap
    assert(entries.size() == layout.entry_count);
    return entries;
}

}  // namespace

uint32_t TifFormat::RowBytes() {
    const uint32_t width = PictureWidth;
    switch (ImageKind) {
        case kMonoKind: return (width + 7) / 8;
        case kPlanarKind: return (width + 1) / 2;
        case kIndexedKind: return width;
        default: return 3 * width;
    }
}

void TifFormat::WriteHeader(ByteSink& sink) {
    row_bytes_ = RowBytes();
    const Layout layout = CurrentLayout();
    const std::vector<DirectoryEntry> entries = Directory(layout, row_bytes_);

    sink.Append("II");  // little-endian
    sink.AppendLe16(42);
    sink.AppendLe32(kDirectoryOffset);
    sink.AppendLe16(static_cast<uint16_t>(entries.size()));
    for (const DirectoryEntry& entry : entries) {
        sink.AppendLe16(entry.tag);
        sink.AppendLe16(entry.type);
        sink.AppendLe32(entry.count);
        if (entry.type == kShort) {
            sink.AppendLe16(static_cast<uint16_t>(entry.value));
            sink.AppendLe16(0);
        } else {
            sink.AppendLe32(entry.value);
        }
    }
    sink.AppendLe32(0);  // no further directory

    assert(sink.Size() == layout.strip_offsets);
    for (uint32_t k = 0; k < PictureHeight; ++k) sink.AppendLe32(layout.first_row + k * row_bytes_);
    for (uint32_t k = 0; k < PictureHeight; ++k) sink.AppendLe32(row_bytes_);

    // The colour map: all red values, then all green, then all blue, 65535 the full level. A
    // level times 257 is exact both for readers that take the high byte and for readers that
    // scale by 255 / 65535; times 256 would show 255 as 254 in the second kind.
    const uint32_t colours = layout.colour_map_bytes / 6;
    for (uint32_t component = 0; component < 3; ++component) {
        for (uint32_t i = 0; i < colours; ++i) sink.AppendLe16(static_cast<uint16_t>(Palette[3 * i + component] * 257));
    }
}

void TifFormat::WriteRow(ByteSink& sink) {
    if (ImageKind == kPlanarKind) PlanesToNibbles(PcxHeader.BytesPerLine);
    if (ImageKind == kRgbKind) RgbToTriples(PictureWidth, PcxHeader.BytesPerLine);
    sink.Append(std::span<const uint8_t>(DecodedLine.data(), row_bytes_));
}

void TifFormat::WriteEnd(ByteSink&) {}
