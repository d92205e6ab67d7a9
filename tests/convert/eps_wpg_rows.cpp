#include "tests/convert/eps_wpg_rows.h"

#include <gtest/gtest.h>

#include <fstream>

#include "convert/byte_sink.h"
#include "pcx/codec_buffers.h"
#include "pcx/codec_tables.h"
#include "pcx/pcx_header.h"
#include "pcx/pcx_line_reader.h"

namespace eps_wpg_test {

FormatBench::FormatBench()
    : pc_([this](machine::Settings& settings) { settings.drives = {{'C', folder_.path().string()}}; }) {
    InitCodecTables();
    EXPECT_TRUE(AllocateCodecBuffers());
}

std::string FormatBench::Put(const pcx_corpus::Picture& picture) const {
    const std::string name = picture.name + ".PCX";
    folder_.Write(name, std::string(picture.file.begin(), picture.file.end()));
    return name;
}

Bytes FormatBench::Write(const std::string& name, FormatWriter& format, uint16_t gamma, uint16_t contrast) const {
    EXPECT_TRUE(IsPcxFile(name)) << name;
    const PcxRefusal refusal = ReadPcxHeader(name, false, gamma, contrast);
    EXPECT_EQ(refusal, PcxRefusal::kNone) << name << ": " << PcxRefusalText(refusal);
    if (refusal != PcxRefusal::kNone) return {};
    MemorySink sink;
    format.WriteHeader(sink);
    PcxLineReader reader;
    reader.Open(name);
    for (uint32_t row = 0; row < PictureHeight; ++row) {
        reader.ReadLine();
        format.WriteRow(sink);
    }
    format.WriteEnd(sink);
    return sink.bytes();
}

std::filesystem::path FormatBench::Save(const std::string& name, const Bytes& bytes) const {
    return folder_.Write(name, std::string(bytes.begin(), bytes.end()));
}

RgbPicture PixelsOf(const pcx_corpus::Picture& picture) { return {picture.width, picture.height, picture.rgb}; }

void ExpectSamePixels(const RgbPicture& shown, const RgbPicture& expected) {
    ASSERT_EQ(shown.width, expected.width);
    ASSERT_EQ(shown.height, expected.height);
    test_support::ExpectShownAt(shown, expected, 0, 0);
}

}  // namespace eps_wpg_test
