// The tests' own decoders of printer streams, checked against streams that netpbm writes:
// pbmtoepson's bands at 60 and 120 dpi and pbmtolj's raster rows decode to the PBM picture
// they were made from.

#include <gtest/gtest.h>

#include "tests/print/expected_streams.h"
#include "tests/print/mono_pictures.h"
#include "tests/print/stream_decoders.h"
#include "tests/support/test_machine.h"

namespace {

using print_test::CommandOutput;
using print_test::DotsOf;
using print_test::ExpectSameDots;

struct Size {
    int width;
    int height;
};
constexpr Size kSizes[] = {{1, 1}, {13, 9}, {37, 21}, {64, 16}, {100, 20}};

TEST(DecoderOracleTest, EscpBandsOfPbmtoepsonDecodeToTheirPicture) {
    test_support::ScratchFolder folder;
    for (const Size size : kSizes) {
        const auto picture = DotsOf(size.width, size.height, print_test::TestShape());
        const auto pbm = folder.path() / "p.pbm";
        print_test::WritePbm(pbm, picture);
        const std::string label = std::to_string(size.width) + " x " + std::to_string(size.height);
        // At 60 dpi a column is two columns of the decoder's 120-dpi grid.
        ExpectSameDots(print_test::DecodeEscpBands(CommandOutput("pbmtoepson -dpi=60 " + pbm.string())),
                       picture.Scaled(2, 1), label + " at 60 dpi");
        ExpectSameDots(print_test::DecodeEscpBands(CommandOutput("pbmtoepson -dpi=120 " + pbm.string())), picture,
                       label + " at 120 dpi");
    }
}

TEST(DecoderOracleTest, PclRowsOfPbmtoljDecodeToTheirPicture) {
    test_support::ScratchFolder folder;
    for (const Size size : kSizes) {
        const auto picture = DotsOf(size.width, size.height, print_test::TestShape());
        const auto pbm = folder.path() / "p.pbm";
        print_test::WritePbm(pbm, picture);
        for (const int dpi : {75, 300}) {
            int read_dpi = 0;
            const auto stream = CommandOutput("pbmtolj -resolution " + std::to_string(dpi) + " " + pbm.string());
            const std::string label = std::to_string(size.width) + " x " + std::to_string(size.height) + " at " +
                                      std::to_string(dpi);
            const auto decoded = print_test::DecodePclRaster(stream, read_dpi);
            ExpectSameDots(decoded, picture, label);
            EXPECT_EQ(decoded.height, size.height) << label << ": one row per line, blank ones too";
            EXPECT_EQ(read_dpi, dpi) << label;
        }
    }
}

}  // namespace
