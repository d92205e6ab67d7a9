#include "convert/lbm_format.h"

#include <span>

#include "convert/bit_planes.h"
#include "convert/byte_run1_encoder.h"
#include "pcx/codec_buffers.h"
#include "pcx/pcx_header.h"

namespace {

// Chunk lengths count the bytes after the 8-byte chunk header.
constexpr uint32_t kChunkHeaderBytes = 8;
constexpr uint32_t kBitmapHeaderBytes = 20;

}  // namespace

void LbmFormat::WriteHeader(ByteSink& sink) {
    plane_bytes_ = PlaneRowBytes(PictureWidth);
    const uint8_t planes = static_cast<uint8_t>(ImageKind);

    sink.Append("FORM");
    sink.AppendBe32(0);  // length of the FORM, patched at the end
    sink.Append("ILBM");

    sink.Append("BMHD");
    sink.AppendBe32(kBitmapHeaderBytes);
    sink.AppendBe16(PictureWidth);   // w
    sink.AppendBe16(PictureHeight);  // h
    sink.AppendBe16(0);              // x
    sink.AppendBe16(0);              // y
    sink.Append(planes);             // nPlanes
    sink.Append(uint8_t{0});         // masking: none
    sink.Append(uint8_t{1});         // compression: ByteRun1
    sink.Append(uint8_t{0});         // pad1
    sink.AppendBe16(255);            // transparentColor, unused without masking
    sink.Append(uint8_t{13});        // xAspect
    sink.Append(uint8_t{10});        // yAspect
    sink.AppendBe16(PictureWidth);   // pageWidth
    sink.AppendBe16(PictureHeight);  // pageHeight

    if (ImageKind != kRgbKind) {
        // 2, 16 or 256 entries of red, green, blue: an even length, so no pad byte follows.
        const uint32_t map_bytes = 3u << ImageKind;
        sink.Append("CMAP");
        sink.AppendBe32(map_bytes);
        sink.Append(std::span<const uint8_t>(Palette.data(), map_bytes));
    }

    sink.Append("BODY");
    sink.AppendBe32(0);  // length of the body, patched at the end
    body_start_ = sink.Size();
}

void LbmFormat::WriteRow(ByteSink& sink) {
    switch (ImageKind) {
        case kMonoKind:
        case kPlanarKind:
            // The decoded planes are BytesPerLine apart, which need not be the ILBM row length.
            ResizePlaneRows(ImageKind == kMonoKind ? 1 : 4, PcxHeader.BytesPerLine, plane_bytes_);
            break;
        case kIndexedKind: BytesToBitPlanes(PictureWidth, plane_bytes_); break;
        case kRgbKind: RgbToBitPlanes(PcxHeader.BytesPerLine, plane_bytes_); break;
    }
    const uint32_t encoded = EncodeByteRun1(plane_bytes_, ImageKind);
    sink.Append(std::span<const uint8_t>(EncodedLine.bytes, encoded));
}

void LbmFormat::WriteEnd(ByteSink& sink) {
    const uint32_t body_bytes = sink.Size() - body_start_;
    // A chunk of odd length is followed by a pad byte that its length leaves out and the
    // length of the FORM includes.
    if (body_bytes % 2 != 0) sink.Append(uint8_t{0});
    sink.PatchBe32(4, sink.Size() - kChunkHeaderBytes);
    sink.PatchBe32(body_start_ - 4, body_bytes);
}
