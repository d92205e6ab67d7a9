// ReduceColors: a PCX picture to 16 (EGA) or 256 colours, into "!NAME". A picture with fewer
// colours than the target is only laid out anew (expansion); one with more is mapped into the
// fixed target palette by remapping or error diffusion (reduction), one row behind the
// decoding so that the errors of a row can reach the next one.

#include <algorithm>
#include <array>
#include <string>

#include "colour/colour_job.h"
#include "colour/colour_jobs.h"
#include "colour/map_row.h"
#include "colour/target_palette.h"
#include "pcx/codec_buffers.h"
#include "pcx/line_converters.h"
#include "pcx/pcx_header.h"

namespace {

class ColourReduction final : public ColourJob {
public:
    ColourReduction(uint8_t bits, uint8_t method) : bits_(bits), method_(method) {}

    char Mark() const override { return '!'; }
    bool DacRange() const override { return false; }

    std::string Refusal() const override {
        if (bits_ != ImageKind) return "";
        return "as it already has " + std::to_string(1u << ImageKind) + " colors.";
    }

    std::string Verb() const override {
        return Expanding() || method_ == kRemapColours ? " Remapping " : " Dithering ";
    }

    void ChangeHeader(PcxFileHeader& header) override {
        width_ = PictureWidth;
        source_bytes_per_line_ = header.BytesPerLine;
        std::copy(std::begin(header.ColorMap), std::end(header.ColorMap), source_color_map_.begin());
        BuildTargetPalette(bits_);
        if (Expanding() && bits_ == 8) header.Version = 5;
        header.BitsPerPixel = bits_ == 4 ? 1 : 8;
        header.Planes = bits_ == 4 ? 4 : 1;
        header.BytesPerLine = bits_ == 4 ? PlaneBytes() : width_;
        if (bits_ == 4) std::copy_n(TargetPalette.begin(), 48, header.ColorMap);
        header.PaletteInfo = 1;
        header.Xmin = 0;
        header.Ymin = 0;
        header.Xmax = static_cast<uint16_t>(width_ - 1);
        header.Ymax = static_cast<uint16_t>(PictureHeight - 1);
    }

    uint32_t Steps() const override { return PictureHeight; }

    void Step(uint32_t step, ColourJobRows& rows) override {
        rows.DecodeNext();
        if (Expanding()) {
            ExpandDecodedRow();
            std::copy_n(DecodedLine.begin(), RowLength(), WorkLine.begin());
            rows.WriteWorkLine(RowLength());
            return;
        }
        // Row `step` becomes the next row; the row before it, with the errors it received,
        // is mapped and written, spreading its own errors into row `step`.
        DecodedRowToTriples();
        std::copy_n(DecodedLine.begin(), 3 * width_, AuxLine.begin());
        if (step > 0) WriteMappedRow(rows);
        std::copy_n(AuxLine.begin(), 3 * width_, WorkLine.begin());
    }

    void Finish(ColourJobRows& rows) override {
        if (!Expanding()) WriteMappedRow(rows);
    }

    void AppendTrailer(ByteSink& target) override {
        if (bits_ != 8) return;
        if (!Expanding()) {
            AppendPaletteTrailer(target, TargetPalette);
            return;
        }
        std::array<uint8_t, 768> palette{};
        if (ImageKind == kMonoKind) {
            // Index 0 black, every other index white.
            std::fill(palette.begin() + 3, palette.end(), 255);
        } else {
            const bool blank = std::all_of(source_color_map_.begin(), source_color_map_.end(),
                                           [](uint8_t byte) { return byte == 0; });
            std::copy_n(blank ? DefaultPalette16.begin() : source_color_map_.begin(), 48, palette.begin());
        }
        AppendPaletteTrailer(target, palette);
    }

private:
    bool Expanding() const { return bits_ > ImageKind; }

    uint16_t PlaneBytes() const { return static_cast<uint16_t>((width_ + 7) / 8); }

    // The bytes of one target row: four bit planes for 16 colours, one byte a pixel for 256.
    uint16_t RowLength() const { return bits_ == 4 ? static_cast<uint16_t>(4 * PlaneBytes()) : width_; }

    // Black and white to four planes (white is colour 15) or to indices 0 and 1; 16 colours
    // to indices 0 to 15.
    void ExpandDecodedRow() const {
        if (ImageKind == kPlanarKind) {
            PlanesToBytes(source_bytes_per_line_);
        } else if (bits_ == 4) {
            MonoToPlanes(width_);
        } else {
            MonoToBytes(width_);
        }
    }

    void DecodedRowToTriples() const {
        if (ImageKind == kIndexedKind) {
            IndicesToTriples(width_);
        } else {
            RgbToTriples(width_, source_bytes_per_line_);
        }
    }

    void WriteMappedRow(ColourJobRows& rows) const {
        MapRow(width_, bits_, method_);
        if (bits_ == 4) {
            BytesToPlanes(width_);
            // BytesToPlanes copies back only `width_` bytes; a row narrower than four pixels
            // has more plane bytes than that, and all of them are in DecodedLine.
            std::copy_n(DecodedLine.begin(), RowLength(), WorkLine.begin());
        }
        rows.WriteWorkLine(RowLength());
    }

    uint8_t bits_;
    uint8_t method_;
    uint16_t width_ = 0;
    uint16_t source_bytes_per_line_ = 0;
    std::array<uint8_t, 48> source_color_map_{};
};

}  // namespace

void ReduceColors(const std::string& name, bool& cancelled, uint8_t bits, uint8_t method) {
    ColourReduction job(bits, method);
    RunColourJob(name, cancelled, job);
}
