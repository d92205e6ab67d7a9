/*
 * Builds the bench the EPS and WPG writer tests share. Put stores a corpus picture as a PCX file
 * in drive C's scratch folder, Write drives that file's rows through a writer via the common
 * helper, and Save puts the bytes back as a host file for outside readers; the pixel helpers turn
 * a picture into RGB and compare sizes before pixels.
 */
#include "tests/convert/eps_wpg_rows.h"

#include <gtest/gtest.h>

#include <fstream>

#include "pcx/codec_buffers.h"
#include "pcx/codec_tables.h"
#include "tests/convert/format_rows.h"

namespace eps_wpg_test {

// The lambda reads folder_ while pc_ is built, which works because folder_ is declared before pc_
// and so constructed first.
FormatBench::FormatBench()
    : pc_([this](machine::Settings& settings) { settings.drives = {{'C', folder_.path().string()}}; }) {
    // A failed buffer allocation marks the test failed but does not stop construction.
    InitCodecTables();
    EXPECT_TRUE(AllocateCodecBuffers());
}

std::string FormatBench::Put(const pcx_corpus::Picture& picture) const {
    const std::string name = picture.name + ".PCX";
    folder_.Write(name, std::string(picture.file.begin(), picture.file.end()));
    return name;
}

Bytes FormatBench::Write(const std::string& name, FormatWriter& format, uint16_t gamma, uint16_t contrast) const {
    return convert_test::RowsThroughFormat(name, format, gamma, contrast);
}

std::filesystem::path FormatBench::Save(const std::string& name, const Bytes& bytes) const {
    return folder_.Write(name, std::string(bytes.begin(), bytes.end()));
}

RgbPicture PixelsOf(const pcx_corpus::Picture& picture) { return {picture.width, picture.height, picture.rgb}; }

// The ASSERTs return from this helper only, so the pixel check is never reached with mismatched
// sizes.
void ExpectSamePixels(const RgbPicture& shown, const RgbPicture& expected) {
    ASSERT_EQ(shown.width, expected.width);
    ASSERT_EQ(shown.height, expected.height);
    test_support::ExpectShownAt(shown, expected, 0, 0);
}

}  // namespace eps_wpg_test
