#include "convert/eps_format.h"

#include <algorithm>
#include <cassert>
#include <span>
#include <string_view>
#include <utility>

#include "convert/append_text.h"
#include "convert/hex_encode.h"
#include "pcx/codec_buffers.h"
#include "pcx/gray_lines.h"
#include "pcx/pcx_header.h"

namespace {

constexpr std::string_view kLineEnd = "\r\n";

void AppendLine(ByteSink& sink, const std::string& line) {
    AppendText(sink, line);
    AppendText(sink, kLineEnd);
}

std::string Number(uint32_t value) { return std::to_string(value); }

// The length in points of `pixels` at `size_percent`; at least 1, so that a tiny picture at a
// small size is still drawn and its bounding box is no empty area, which readers refuse.
uint32_t DrawnPoints(uint32_t pixels, uint16_t size_percent) {
    return std::max<uint32_t>(1, pixels * size_percent / 100);
}

}  // namespace

EpsFormat::EpsFormat(std::string title, uint16_t size_percent, bool landscape, bool invert)
    : title_(std::move(title)), size_percent_(size_percent), landscape_(landscape), invert_(invert) {}

void EpsFormat::WriteHeader(ByteSink& sink) {
    const uint32_t width = PictureWidth;
    const uint32_t height = PictureHeight;
    const bool mono = ImageKind == kMonoKind;
    const uint32_t pix_width = DrawnPoints(width, size_percent_);
    const uint32_t pix_height = DrawnPoints(height, size_percent_);
    // Turned by 90 degrees, the picture's width runs down the page and its height across it.
    const uint32_t drawn_width = landscape_ ? pix_height : pix_width;
    const uint32_t drawn_height = landscape_ ? pix_width : pix_height;
    AppendLine(sink, "%!PS-Adobe-2.0 EPSF-1.2");
    AppendLine(sink, "%%Creator: VIZMOR ");
    AppendLine(sink, "%%Title: " + title_);
    // The area the picture is drawn on, so that a program placing the file shows all of it.
    AppendLine(sink, "%%BoundingBox:" + Number(EpsLeft) + " " + Number(EpsBottom) + " " +
                         Number(EpsLeft + drawn_width) + " " + Number(EpsBottom + drawn_height));
    AppendLine(sink, "/width " + Number(width) + " def");
    AppendLine(sink, "/height " + Number(height) + " def");
    AppendLine(sink, "/pixwidth " + Number(pix_width) + " def");
    AppendLine(sink, "/pixheight " + Number(pix_height) + " def");
    AppendLine(sink, mono ? "/BitsPixel 1 def" : "/BitsPixel 8 def");
    AppendLine(sink, "/BytesString " + Number(mono ? (width + 7) / 8 : width) + " def");
    AppendLine(sink, "/picstr BytesString string def");
    AppendLine(sink, "/dopic {");
    AppendLine(sink, "        gsave");
    AppendLine(sink, "        width height BitsPixel");
    // The image's rows from the top: row 0 at the top of the unit square.
    AppendLine(sink, "        [width 0 0 height neg 0 height]");
    AppendLine(sink, "        { currentfile picstr readhexstring pop }");
    AppendLine(sink, "        image grestore } def");
    AppendLine(sink, Number(EpsLeft) + " " + Number(EpsBottom) + " translate");
    if (landscape_) {
        // The unit square is turned after scaling: its sides take each other's lengths.
        AppendLine(sink, "pixheight pixwidth scale");
        AppendLine(sink, "0 1 translate");
        AppendLine(sink, "-90 rotate");
    } else {
        AppendLine(sink, "pixwidth pixheight scale");
    }
    AppendLine(sink, "dopic");
}

uint16_t EpsFormat::RowBytes() const {
    const uint16_t width = PictureWidth;
    const uint16_t bytes_per_line = PcxHeader.BytesPerLine;
    switch (ImageKind) {
        case kMonoKind: {
            // The bits as decoded, 8 pixels a byte; `image` ignores the bits past the width.
            const uint16_t bytes = static_cast<uint16_t>((width + 7) / 8);
            std::transform(DecodedLine.begin(), DecodedLine.begin() + bytes, GrayLine.begin(),
                           [this](uint8_t bits) { return static_cast<uint8_t>(invert_ ? ~bits : bits); });
            return bytes;
        }
        case kPlanarKind: GrayFromPlanes(bytes_per_line, width, invert_); return width;
        case kIndexedKind: GrayFromIndices(width, invert_); return width;
        default:
            assert(ImageKind == kRgbKind);
            GrayFromRgb(bytes_per_line, false, invert_);
            return width;
    }
}

void EpsFormat::WriteRow(ByteSink& sink) {
    const uint16_t bytes = RowBytes();
    HexEncode(bytes);
    // The row's text, its digits in lines of at most EpsDigitsPerLine, gathered in AuxLine so
    // that the row reaches the sink in one piece.
    const uint32_t digits = 2u * bytes;
    uint8_t* text = AuxLine.data();
    uint32_t length = 0;
    for (uint32_t start = 0; start < digits; start += EpsDigitsPerLine) {
        const uint32_t count = std::min<uint32_t>(EpsDigitsPerLine, digits - start);
        assert(length + count + kLineEnd.size() <= AuxLine.size());
        text = std::copy_n(WorkLine.begin() + start, count, text);
        text = std::copy(kLineEnd.begin(), kLineEnd.end(), text);
        length += count + static_cast<uint32_t>(kLineEnd.size());
    }
    sink.Append(std::span<const uint8_t>(AuxLine.data(), length));
}

void EpsFormat::WriteEnd(ByteSink& sink) { AppendLine(sink, "showpage"); }
