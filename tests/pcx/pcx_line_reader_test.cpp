// Reading whole pictures through the ring of file data, from the corpus made by
// make_pcx_corpus.

#include "pcx/pcx_line_reader.h"

#include <gtest/gtest.h>

#include <stdexcept>

#include "pcx/codec_buffers.h"
#include "pcx/pcx_header.h"
#include "platform/failure.h"
#include "tests/pcx/picture_pixels.h"

namespace {

using pcx_test::CorpusFolder;

TEST(PcxLineReaderTest, EveryCorpusPictureReadsAsItsExpectedPixels) {
    // In one run, so that each picture starts with the ring still holding the one before.
    pcx_test::CodecMachine pc(CorpusFolder());
    for (const char* name : {"MONO13", "MONOPAD", "PLANE37", "PLANEDEF", "INDEX101", "RGB101", "RINGRUN",
                             "OVERRUN", "RGBSPAN", "TRUNCRGB", "TRUNCMON"}) {
        SCOPED_TRACE(name);
        const pcx_test::RgbPicture expected = pcx_test::ReadPpm(CorpusFolder() / (std::string(name) + ".PPM"));
        const pcx_test::RgbPicture decoded = pcx_test::ReadThroughCodec(std::string(name) + ".PCX");
        ASSERT_EQ(decoded.width, expected.width);
        ASSERT_EQ(decoded.height, expected.height);
        const std::size_t row_bytes = 3u * static_cast<std::size_t>(expected.width);
        for (std::size_t y = 0; y < static_cast<std::size_t>(expected.height); ++y) {
            ASSERT_TRUE(std::equal(decoded.rgb.begin() + y * row_bytes, decoded.rgb.begin() + (y + 1) * row_bytes,
                                   expected.rgb.begin() + y * row_bytes))
                << "row " << y;
        }
    }
}

TEST(PcxLineReaderTest, RefillsTheHalfItLeavesAndGoesOnInTheOther) {
    pcx_test::CodecMachine pc(CorpusFolder());
    ASSERT_TRUE(IsPcxFile("RINGRUN.PCX"));
    ASSERT_EQ(ReadPcxHeader("RINGRUN.PCX", false, 100, 100), PcxRefusal::kNone);
    PcxLineReader reader;
    reader.Open("RINGRUN.PCX");
    ASSERT_EQ(reader.which(), 0);
    struct Switch {
        int line;
        uint8_t which;
        int32_t remaining;
    };
    std::vector<Switch> switches;
    for (int line = 0; line < PictureHeight; ++line) {
        const uint8_t which = reader.which();
        reader.ReadLine();
        if (reader.which() != which) switches.push_back({line, reader.which(), reader.remaining()});
    }
    // 140 lines of 1000 single bytes, but for two runs of 4 whose count bytes are the last of
    // a half (data bytes 45000 and 90001): line 45 starts with the first, line 90 holds the
    // second; line 135 goes on from the third block into the fourth.
    ASSERT_EQ(switches.size(), 3u);
    EXPECT_EQ(switches[0].line, 45);
    EXPECT_EQ(switches[0].which, 1);
    EXPECT_EQ(switches[1].line, 90);
    EXPECT_EQ(switches[1].which, 0);
    const int32_t file_data = 140 * 1000 - 2 * 2 + 769;  // line data, marker and palette
    EXPECT_EQ(switches[0].remaining, file_data - 3 * 45001);
    EXPECT_EQ(switches[1].remaining, file_data - 4 * 45001);
    EXPECT_EQ(switches[2].line, 135);
    EXPECT_EQ(switches[2].which, 1);
}

TEST(PcxLineReaderTest, FailsLoudlyOnAMissingFileAndOnAPictureThatWasRefused) {
    test_support::ScratchFolder folder;
    pcx_test::CodecMachine pc(folder.path());
    PcxLineReader reader;
    EXPECT_THROW(reader.Open("NOTHERE.PCX"), platform::DosFailure);

    pcx_test::Bytes header(128, 0);
    header[0] = 10;
    header[3] = 2;  // 2 bits per pixel: none of the four kinds
    header[65] = 1;
    folder.Write("PACKED.PCX", std::string(header.begin(), header.end()) + std::string(100, '\x01'));
    ASSERT_EQ(ReadPcxHeader("PACKED.PCX", false, 100, 100), PcxRefusal::kUnknownKind);
    reader.Open("PACKED.PCX");
    EXPECT_THROW(reader.ReadLine(), platform::Failure) << "a job failure, shown in the job's box";
}

}  // namespace
