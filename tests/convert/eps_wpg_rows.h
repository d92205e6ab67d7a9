#pragma once
// Test helpers of the EPS and WPG writers: PCX pictures read through the codec row by row
// into a writer's format code, as the writer frame does, with the target kept in memory and
// then put into a host file for the external readers.

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "convert/format_writer.h"
#include "tests/support/rgb_picture.h"
#include "tests/support/test_machine.h"
#include "tools/pcx_corpus.h"

namespace eps_wpg_test {

using Bytes = std::vector<uint8_t>;
using test_support::RgbPicture;

// A headless machine whose drive C is a scratch folder, with the codec's tables filled and
// its buffers allocated.
class FormatBench {
public:
    FormatBench();

    const std::filesystem::path& folder() const { return folder_.path(); }
    // Puts `picture` into the folder as NAME.PCX; answers that DOS name.
    std::string Put(const pcx_corpus::Picture& picture) const;
    // Reads the PCX file `name` with IsPcxFile, ReadPcxHeader (8-bit palette, `gamma` and
    // `contrast`) and the line reader, and runs `format` over it: the header, every row from
    // the top, the end. Answers the target's bytes; fails the current test when the codec
    // refuses the file.
    Bytes Write(const std::string& name, FormatWriter& format, uint16_t gamma = 100, uint16_t contrast = 100) const;
    // Writes `bytes` to the host file `name` in the folder and answers its path.
    std::filesystem::path Save(const std::string& name, const Bytes& bytes) const;

private:
    test_support::ScratchFolder folder_;
    test_support::TestMachine pc_;
};

// The picture as RGB pixels.
RgbPicture PixelsOf(const pcx_corpus::Picture& picture);

// Expects `shown` to be `expected`: the same size and pixels (the first differences are
// reported).
void ExpectSamePixels(const RgbPicture& shown, const RgbPicture& expected);

}  // namespace eps_wpg_test
