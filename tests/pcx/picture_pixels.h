#pragma once
// Test helpers: a picture read through the codec as 8-bit RGB pixels, and a
// machine whose drive C is a given host folder with the codec's buffers allocated.

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "tests/support/rgb_picture.h"
#include "tests/support/test_machine.h"

namespace pcx_test {

using Bytes = std::vector<uint8_t>;

using test_support::RgbPicture;
using test_support::ReadPpm;

// Reads `name` (a DOS name) with IsPcxFile, ReadPcxHeader (8-bit palette, no tone change) and
// the line reader, and turns every line into RGB with the codec's converters. Fails the
// current test (and answers an empty picture) when the codec refuses the file.
RgbPicture ReadThroughCodec(const std::string& name);

// The folder make_pcx_corpus fills before the tests run.
std::filesystem::path CorpusFolder();

// A headless machine whose drive C (the current drive, at its root) is `folder`, with the
// codec's tables filled and its buffers allocated.
class CodecMachine {
public:
    explicit CodecMachine(const std::filesystem::path& folder);

private:
    test_support::TestMachine pc_;
};

}  // namespace pcx_test
