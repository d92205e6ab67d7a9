// The gray job: 64 gray levels, into "#NAME". A 16-colour picture keeps its pixels under a
// palette of their gray levels; 256-colour and true-colour pictures become 256-colour pictures
// whose pixels are the levels, with a gray ramp as their palette.

#include <algorithm>
#include <array>
#include <span>

#include "colour/colour_job.h"
#include "colour/colour_jobs.h"
#include "pcx/codec_buffers.h"
#include "pcx/gray_lines.h"
#include "pcx/pcx_header.h"
#include "textui/global_settings.h"

namespace {

constexpr uint8_t kTopLevel = 63;
constexpr uint8_t kGrayVersion = 5;  // the version that carries a 256-colour palette

// The gray ramp of the trailer: entry i is (4i, 4i, 4i); entries 64 to 255 repeat it.
std::array<uint8_t, 768> GrayRamp() {
    std::array<uint8_t, 768> ramp{};
    for (uint32_t k = 0; k < ramp.size(); ++k) ramp[k] = static_cast<uint8_t>(4 * (k / 3));
    return ramp;
}

class GrayJob : public ColourJob {
public:
    char Mark() const override { return '#'; }
    bool DacRange() const override { return true; }
    std::string Refusal() const override {
        return ImageKind == kMonoKind ? "as it already is monochrome." : "";
    }
    std::string Verb() const override { return "  Reducing "; }

    void ChangeHeader(PcxFileHeader& header) override {
        if (ImageKind == kPlanarKind) {
            // The pixels stay; the palette becomes their gray levels, inverted like the others
            // when the output is to be inverted.
            header.Version = kGrayVersion;
            for (uint32_t i = 0; i < 16; ++i) {
                const uint8_t level = Toned(GrayTable[i]);
                std::fill_n(header.ColorMap + 3 * i, 3, static_cast<uint8_t>(4 * level));
            }
        } else if (ImageKind == kRgbKind) {
            header.BitsPerPixel = 8;
            header.Planes = 1;
            header.BytesPerLine = PictureWidth;
        }
    }

    uint32_t Steps() const override { return PictureHeight; }

    void Step(uint32_t, ColourJobRows& rows) override {
        rows.DecodeNext();
        const bool invert = GlobalSettings.InvertOutput;
        const uint16_t plane_bytes = PcxHeader.BytesPerLine;
        switch (ImageKind) {
            case kPlanarKind:
                // The four planes as decoded: the pixels keep their indices.
                std::copy_n(DecodedLine.begin(), 4 * plane_bytes, WorkLine.begin());
                rows.WriteWorkLine(static_cast<uint16_t>(4 * plane_bytes));
                return;
            case kIndexedKind:
                GrayFromIndices(PictureWidth, invert);
                std::copy_n(DecodedLine.begin(), plane_bytes, WorkLine.begin());
                rows.WriteWorkLine(plane_bytes);
                return;
            default:
                // One level per pixel, as many as the target's BytesPerLine (the width) says.
                GrayFromRgb(plane_bytes, true, invert);
                std::copy_n(GrayLine.begin(), PictureWidth, WorkLine.begin());
                rows.WriteWorkLine(PictureWidth);
                return;
        }
    }

    void AppendTrailer(ByteSink& target) override {
        if (ImageKind == kPlanarKind) return;
        static const std::array<uint8_t, 768> ramp = GrayRamp();
        AppendPaletteTrailer(target, ramp);
    }

private:
    static uint8_t Toned(uint8_t level) {
        return GlobalSettings.InvertOutput ? static_cast<uint8_t>(kTopLevel - level) : level;
    }
};

}  // namespace

void ConvertToGray(const std::string& name, bool& cancelled) {
    GrayJob job;
    RunColourJob(name, cancelled, job);
}
