#pragma once
// Runs the gray and black-and-white jobs on pictures saved in a scratch folder (drive C of a
// headless machine), as the transformation menu calls them for one tagged file.

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "tests/support/test_machine.h"
#include "tools/pcx_corpus.h"

namespace colour_test {

using Bytes = std::vector<uint8_t>;

// A 256-colour PCX file: the pixels of each row as one run-length byte each (count 1), and
// the palette after the marker 12.
Bytes IndexedPcx(uint16_t width, uint16_t height, const Bytes& pixels, const std::array<uint8_t, 768>& palette);

// A little-endian word of a file.
uint16_t WordAt(const Bytes& file, std::size_t offset);

class GrayMonoJobTest : public ::testing::Test {
protected:
    // Saves `bytes` as `file` (a DOS name) in the folder.
    void Save(const std::string& file, const Bytes& bytes);
    // Saves a corpus picture as NAME.PCX and answers its catalogue name ("NAME    .PCX").
    std::string Save(const pcx_corpus::Picture& picture);

    // Runs ConvertToGray or DitherToMono on the catalogue name `name`; `keys` answer the
    // notices. Answers whether the batch was cancelled.
    bool RunGray(const std::string& name, bool invert, const std::string& keys = "");
    bool RunMono(const std::string& name, uint8_t type, uint16_t factor, bool invert, const std::string& keys = "");

    // The key that saves the screen, for `keys`, and the saved screen as one text.
    std::string SaveScreen() const;
    std::string SavedScreen() const;

    Bytes FileBytes(const std::string& file) const;
    std::filesystem::path Path(const std::string& file) const { return folder_.path() / file; }
    bool Exists(const std::string& file) const { return std::filesystem::exists(Path(file)); }

    test_support::ScratchFolder folder_;
    test_support::ScratchFolder screens_;
};

}  // namespace colour_test
