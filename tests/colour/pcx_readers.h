#pragma once
// The PCX files the colour jobs write, read by three independent programs: Pillow, netpbm's
// pcxtoppm and ffmpeg, each started once for all the files.

#include <filesystem>
#include <vector>

#include "tests/support/rgb_picture.h"

namespace colour_test {

struct Readings {
    test_support::RgbPicture pillow;
    test_support::RgbPicture netpbm;
    test_support::RgbPicture ffmpeg;
};

// Every file as each reader shows it; a reader that fails or is missing fails the test.
std::vector<Readings> ReadWithThreeReaders(const std::vector<std::filesystem::path>& files);

}  // namespace colour_test
