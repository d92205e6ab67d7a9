#pragma once
// Test helpers for the LBM and TIF format code: PCX pictures decoded through the codec and
// fed row by row to a FormatWriter with a MemorySink, as the writer frame does, and the
// written files read back by independent readers.

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "convert/format_writer.h"
#include "tests/support/rgb_picture.h"
#include "tools/pcx_corpus.h"

namespace convert_test {

using Bytes = std::vector<uint8_t>;
using test_support::RgbPicture;

// Saves `picture` as NAME.PCX in `folder` (drive C of the current machine), reads it with
// IsPcxFile, ReadPcxHeader (8-bit palette) and the line reader, and hands the header, every
// row and the end to `format`. Answers the bytes the format code wrote.
Bytes WriteThroughFormat(const std::filesystem::path& folder, const pcx_corpus::Picture& picture,
                         FormatWriter& format);

// A program that reads picture files into PPM files, all in one run.
struct Reader {
    using Files = std::vector<std::pair<std::filesystem::path, std::filesystem::path>>;  // picture, PPM
    const char* name;
    std::function<std::string(const Files&)> command;  // the shell command line for `files`
};
// Pillow and ffmpeg, each started once for all files.
Reader PillowReader();
Reader FfmpegReader();
// A reader run once per file: `command` with {in} and {out} for the picture and the PPM.
Reader ReaderPerFile(const char* name, const std::string& command);

// What `command` (a shell command line) prints on standard output; fails the test when it does
// not succeed.
std::string OutputOf(const std::string& command);

// The pictures of one kind every writer must carry over: odd and even widths, a picture one
// row high, and scan lines both as short as the width allows and padded further.
std::vector<pcx_corpus::Picture> RoundTripPictures(int bits);

using FormatFactory = std::function<std::unique_ptr<FormatWriter>()>;

// Writes every picture of RoundTripPictures(bits) in `folder` through a fresh format as
// NAME.`extension` and expects each reader to show the source's pixels. Answers the files.
std::vector<std::filesystem::path> ExpectRoundTrips(const std::filesystem::path& folder, int bits,
                                                    const FormatFactory& make_format, const std::string& extension,
                                                    const std::vector<Reader>& readers);

}  // namespace convert_test
