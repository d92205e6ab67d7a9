#pragma once
// PCX pictures for end-to-end tests: generated pixels written by ImageMagick (an independent
// writer), and the pixels ImageMagick reads back from the file.

#include <filesystem>
#include <string>

#include "tests/support/rgb_picture.h"

namespace test_support {

// Writes `path` as a PCX file of ImageMagick's `type` ("palette" for 256 colours,
// "truecolor" for 24 bits) and answers the pixels ImageMagick reads back from it.
RgbPicture WritePcx(const std::filesystem::path& path, int width, int height, const std::string& type,
                    const PixelColour& colour);

}  // namespace test_support
