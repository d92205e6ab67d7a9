// The black-and-white job: gray levels dithered to two colours by Floyd-Steinberg or Burkes,
// optionally enlarged to 200 or 300 %, into "$NAME". Two output rows are held: the row being
// dithered in WorkLine and the next one in AuxLine, which receives the errors spread down.

#include <algorithm>
#include <cassert>
#include <string>

#include "colour/colour_job.h"
#include "colour/colour_jobs.h"
#include "colour/mono_dither.h"
#include "colour/tone_settings_dialog.h"
#include "pcx/codec_buffers.h"
#include "pcx/gray_lines.h"
#include "pcx/pcx_header.h"
#include "textui/global_settings.h"

namespace {

// The enlarged width must stay below the widest picture; the enlarged height must fit the
// header's 16-bit Ymax.
constexpr uint32_t kWidthLimit = MaxPcxWidth;
constexpr uint32_t kHeightLimit = 65535;

class MonoJob : public ColourJob {
public:
    MonoJob(uint8_t type, uint16_t factor) : type_(type), factor_(factor) { assert(factor >= 1 && factor <= 3); }

    char Mark() const override { return '$'; }
    bool DacRange() const override { return true; }
    std::string Refusal() const override {
        if (ImageKind == kMonoKind) return "as it already is monochrome.";
        if (Width() >= kWidthLimit) return "as it resulting x-size>" + std::to_string(kWidthLimit);
        if (uint32_t{factor_} * PictureHeight > kHeightLimit) return "as it resulting y-size>" + std::to_string(kHeightLimit);
        return "";
    }
    std::string Verb() const override { return " Dithering "; }

    void ChangeHeader(PcxFileHeader& header) override {
        header.BitsPerPixel = 1;
        header.Planes = 1;
        header.BytesPerLine = RowBytes();
        header.PaletteInfo = 0;
        // Colours 0 and 1 black and white: readers that take the two colours of a
        // black-and-white picture from the header show it as such, whatever the source's
        // palette was.
        std::fill_n(header.ColorMap, 3, uint8_t{0});
        std::fill_n(header.ColorMap + 3, 3, uint8_t{255});
        header.Xmin = 0;
        header.Ymin = 0;
        header.Xmax = static_cast<uint16_t>(Width() - 1);
        header.Ymax = static_cast<uint16_t>(Height() - 1);
    }

    uint32_t Steps() const override { return Height(); }

    // Output row `row`: the next row, fresh from the source, goes to AuxLine; the row before it
    // (with the errors it received) is dithered and written.
    void Step(uint32_t row, ColourJobRows& rows) override {
        if (row % factor_ == 0) {
            rows.DecodeNext();
            MakeGrayLevels();
            ExpandGrayLine(PictureWidth, factor_);
        }
        const uint16_t width = Width();
        std::copy_n(GrayLine.begin(), width, AuxLine.begin());
        if (row > 0) WriteDitheredRow(rows);
        std::copy_n(AuxLine.begin(), width, WorkLine.begin());
    }

    void Finish(ColourJobRows& rows) override { WriteDitheredRow(rows); }

private:
    uint16_t Width() const { return static_cast<uint16_t>(factor_ * PictureWidth); }
    uint16_t Height() const { return static_cast<uint16_t>(factor_ * PictureHeight); }
    uint16_t RowBytes() const { return static_cast<uint16_t>((Width() + 7) / 8); }

    // The gray levels of the decoded source row into GrayLine.
    static void MakeGrayLevels() {
        const bool invert = GlobalSettings.InvertOutput;
        switch (ImageKind) {
            case kPlanarKind: GrayFromPlanes(PcxHeader.BytesPerLine, PictureWidth, invert); break;
            case kIndexedKind: GrayFromIndices(PictureWidth, invert); break;
            default: GrayFromRgb(PcxHeader.BytesPerLine, true, invert); break;
        }
    }

    void WriteDitheredRow(ColourJobRows& rows) const {
        DitherMonoRow(Width(), type_);
        rows.WriteWorkLine(RowBytes());
    }

    uint8_t type_;
    uint16_t factor_;
};

}  // namespace

void DitherToMono(const std::string& name, bool& cancelled) {
    MonoJob job(DitherType, ExpandFactor);
    RunColourJob(name, cancelled, job);
}
