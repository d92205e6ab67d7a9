#include "convert/wpg_format.h"

#include <array>
#include <cassert>
#include <span>
#include <string_view>

#include "convert/append_text.h"
#include "convert/planes_to_nibbles.h"
#include "convert/wpg_rle.h"
#include "pcx/codec_buffers.h"
#include "pcx/pcx_header.h"

namespace {

// Record types.
constexpr uint8_t kBitmapRecord = 11;
constexpr uint8_t kColourMapRecord = 14;
constexpr uint8_t kStartRecord = 15;
constexpr uint8_t kEndRecord = 16;
constexpr char kEndRecordBytes[2] = {static_cast<char>(kEndRecord), 0};  // with length 0
// A record length of 255 says that a 16-bit length follows; a 16-bit length with its top bit
// set is the high word of a 32-bit length whose low word follows.
constexpr uint8_t kLongLength = 255;
constexpr uint16_t kLengthHighWordFlag = 0x8000;
// Record type, 255, and the two words of the long length.
constexpr uint32_t kBitmapLengthOffset = 2;
constexpr uint32_t kBitmapRecordHead = 6;
constexpr uint16_t kResolutionDpi = 75;

// The bytes of one row: exactly the picture's width, so that readers, which take a row to
// be (width x bits + 7) div 8 bytes, see no skew where the PCX lines are padded.
uint16_t RowBytes() { return static_cast<uint16_t>((uint32_t{PictureWidth} * ImageKind + 7) / 8); }

}  // namespace

void WpgFormat::WriteHeader(ByteSink& sink) {
    assert(ImageKind != kRgbKind);
    const uint16_t colours = static_cast<uint16_t>(1u << ImageKind);
    sink.Append(std::array<uint8_t, 4>{255, 'W', 'P', 'C'});  // file identifier
    sink.AppendLe32(16);                                      // offset of the first record
    sink.Append(uint8_t{1});                                  // product type
    sink.Append(uint8_t{22});                                 // file type: WPG
    sink.Append(uint8_t{1});                                  // major version
    sink.Append(uint8_t{0});                                  // minor version
    sink.AppendLe16(0);                                       // encryption key
    sink.AppendLe16(0);                                       // reserved

    sink.Append(kStartRecord);
    sink.Append(uint8_t{6});              // record length
    sink.Append(uint8_t{1});              // version
    sink.Append(uint8_t{0});              // flags
    sink.AppendLe16(PictureWidth);        // width
    sink.AppendLe16(PictureHeight);       // height

    sink.Append(kColourMapRecord);
    sink.Append(kLongLength);
    sink.AppendLe16(static_cast<uint16_t>(3 * colours + 4));  // record length
    sink.AppendLe16(0);                                        // first colour index
    sink.AppendLe16(colours);                                  // number of colours
    sink.Append(std::span<const uint8_t>(Palette.data(), 3u * colours));  // red, green, blue

    bitmap_record_ = sink.Size();
    sink.Append(kBitmapRecord);
    sink.Append(kLongLength);
    sink.AppendLe16(kLengthHighWordFlag);  // record length, patched at the end
    sink.AppendLe16(0);
    sink.AppendLe16(PictureWidth);         // width
    sink.AppendLe16(PictureHeight);        // height
    sink.AppendLe16(ImageKind);            // bits per pixel
    sink.AppendLe16(kResolutionDpi);       // horizontal resolution
    sink.AppendLe16(kResolutionDpi);       // vertical resolution
}

void WpgFormat::WriteRow(ByteSink& sink) {
    if (ImageKind == kPlanarKind) PlanesToNibbles(PcxHeader.BytesPerLine);
    const uint16_t encoded = EncodeWpgRle(RowBytes());
    sink.Append(std::span<const uint8_t>(EncodedLine.bytes, encoded));
}

void WpgFormat::WriteEnd(ByteSink& sink) {
    AppendText(sink, std::string_view(kEndRecordBytes, sizeof kEndRecordBytes));
    // The bitmap record's length counts the bytes after its length words up to the end record.
    const uint32_t length = sink.Size() - sizeof kEndRecordBytes - (bitmap_record_ + kBitmapRecordHead);
    const uint16_t high = static_cast<uint16_t>(length >> 16 | kLengthHighWordFlag);
    const uint16_t low = static_cast<uint16_t>(length);
    sink.Patch(bitmap_record_ + kBitmapLengthOffset,
               std::array<uint8_t, 4>{static_cast<uint8_t>(high), static_cast<uint8_t>(high >> 8),
                                      static_cast<uint8_t>(low), static_cast<uint8_t>(low >> 8)});
}
