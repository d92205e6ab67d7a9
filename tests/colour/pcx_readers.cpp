/*
 * Turns each PCX file into three RGB pictures. Pillow, pcxtoppm and ffmpeg are each run once over
 * the whole list, and each writes a PPM beside the file named after the reader. Those PPMs are
 * then read back in the order of the files.
 */
#include "tests/colour/pcx_readers.h"

#include <string>

namespace colour_test {

namespace {

// Single quotes keep blanks and shell characters in a path from splitting the command.
std::string Quoted(const std::filesystem::path& path) { return "'" + path.string() + "'"; }

std::filesystem::path Ppm(const std::filesystem::path& file, const char* reader) {
    return file.string() + "." + reader + ".ppm";
}

}  // namespace

std::vector<Readings> ReadWithThreeReaders(const std::vector<std::filesystem::path>& files) {
    std::string pillow =
        "/usr/bin/python3 -c 'import sys; from PIL import Image\n"
        "for i in range(1, len(sys.argv), 2): Image.open(sys.argv[i]).convert(\"RGB\").save(sys.argv[i + 1], \"PPM\")'";
    std::string netpbm = "failed=0;";
    std::string ffmpeg = "ffmpeg -v error -y";
    std::string ffmpeg_outputs;
    for (std::size_t i = 0; i < files.size(); ++i) {
        const std::filesystem::path& file = files[i];
        pillow += " " + Quoted(file) + " " + Quoted(Ppm(file, "pillow"));
        // Every file is read, whether or not one before it failed.
        netpbm += " pcxtoppm " + Quoted(file) + " > " + Quoted(Ppm(file, "netpbm")) + " || failed=1;";
        ffmpeg += " -i " + Quoted(file);
        // Map i names the i-th -i input, so the outputs follow the order of the inputs and each
        // gets one frame.
        ffmpeg_outputs += " -map " + std::to_string(i) + ":v -frames:v 1 -pix_fmt rgb24 -c:v ppm -f image2 " +
                          Quoted(Ppm(file, "ffmpeg"));
    }
    test_support::RunCommand(pillow);
    // The shell's status is nonzero when any of the pcxtoppm calls failed.
    test_support::RunCommand(netpbm + " exit $failed");
    test_support::RunCommand(ffmpeg + ffmpeg_outputs);
    std::vector<Readings> readings;
    for (const std::filesystem::path& file : files) {
        readings.push_back({test_support::ReadPpm(Ppm(file, "pillow")), test_support::ReadPpm(Ppm(file, "netpbm")),
                            test_support::ReadPpm(Ppm(file, "ffmpeg"))});
    }
    return readings;
}

}  // namespace colour_test
