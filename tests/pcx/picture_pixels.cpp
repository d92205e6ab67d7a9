#include "tests/pcx/picture_pixels.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <sstream>

#include "pcx/codec_buffers.h"
#include "pcx/codec_tables.h"
#include "pcx/line_converters.h"
#include "pcx/pcx_header.h"
#include "pcx/pcx_line_reader.h"

namespace pcx_test {

namespace {

// The RGB of the decoded line now in DecodedLine.
void AppendLineRgb(Bytes& rgb) {
    const uint16_t width = PictureWidth;
    switch (ImageKind) {
        case kMonoKind:
            MonoToBytes(width);
            for (uint16_t x = 0; x < width; ++x) rgb.insert(rgb.end(), 3, DecodedLine[x] ? 255 : 0);
            return;
        case kPlanarKind:
            PlanesToBytes(PcxHeader.BytesPerLine);
            IndicesToTriples(width);
            break;
        case kIndexedKind: IndicesToTriples(width); break;
        case kRgbKind: RgbToTriples(width, PcxHeader.BytesPerLine); break;
    }
    rgb.insert(rgb.end(), DecodedLine.begin(), DecodedLine.begin() + 3 * width);
}

}  // namespace

RgbPicture ReadThroughCodec(const std::string& name) {
    EXPECT_TRUE(IsPcxFile(name)) << name;
    const PcxRefusal refusal = ReadPcxHeader(name, false, 100, 100);
    EXPECT_EQ(refusal, PcxRefusal::kNone) << name << ": " << PcxRefusalText(refusal);
    if (refusal != PcxRefusal::kNone) return {};
    RgbPicture picture{PictureWidth, PictureHeight, {}};
    PcxLineReader reader;
    reader.Open(name);
    for (uint16_t y = 0; y < picture.height; ++y) {
        reader.ReadLine();
        AppendLineRgb(picture.rgb);
    }
    return picture;
}

std::filesystem::path CorpusFolder() { return PCX_CORPUS_FOLDER; }

CodecMachine::CodecMachine(const std::filesystem::path& folder)
    : pc_([&](machine::Settings& settings) { settings.drives = {{'C', folder.string()}}; }) {
    InitCodecTables();
    EXPECT_TRUE(AllocateCodecBuffers());
}

}  // namespace pcx_test
