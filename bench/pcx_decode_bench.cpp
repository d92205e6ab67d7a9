// Decoding throughput of the PCX codec for a 3800 x 3000 picture of each kind, beside the
// time `cat` takes to read the same file (the floor: reading the bytes at all).
//
//   pcx_decode_bench [REPEATS]

#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "bench/stopwatch.h"
#include "machine/headless_machine.h"
#include "pcx/codec_buffers.h"
#include "pcx/codec_tables.h"
#include "pcx/pcx_header.h"
#include "pcx/pcx_line_reader.h"
#include "tools/pcx_corpus.h"

namespace {

using bench::BestOf;

// The picture size handed to the corpus for each of the four kinds, and printed in the heading.
constexpr uint16_t kWidth = 3800;
constexpr uint16_t kHeight = 3000;

// Reads the whole picture through the codec; answers the decoded bytes.
uint64_t DecodeAll(const std::string& name) {
    // A picture the codec refuses ends the whole run with status 1, as its timing would measure no
    // decoding.
    if (!IsPcxFile(name) || ReadPcxHeader(name, false, 100, 100) != PcxRefusal::kNone) {
        std::fprintf(stderr, "pcx_decode_bench: the codec refuses %s\n", name.c_str());
        std::exit(1);
    }
    PcxLineReader reader;
    reader.Open(name);
    uint64_t checksum = 0;
    // One line is read per row, so the loop covers the picture's full height.
    for (uint16_t y = 0; y < PictureHeight; ++y) {
        reader.ReadLine();
        // One byte of each decoded line is summed; the index is taken modulo BytesPerLine so it
        // stays inside the line, e.g. row 3801 of 3800-byte lines picks byte 1.
        checksum += DecodedLine[y % PcxHeader.BytesPerLine];
    }
    if (checksum == 1) std::puts("");  // keeps the loop from being optimised away
    // Decoded bytes are planes times bytes per line times rows, e.g. 3 planes of 3800 bytes over
    // 3000 rows give 34.2 MB.
    return uint64_t{PcxHeader.Planes} * PcxHeader.BytesPerLine * PictureHeight;
}

}  // namespace

int main(int argc, char** argv) {
    const int repeats = argc > 1 ? std::max(1, std::atoi(argv[1])) : 3;
    // The process id in the name keeps two runs at once from sharing one folder.
    const std::filesystem::path folder =
        std::filesystem::temp_directory_path() / ("pcx-bench-" + std::to_string(getpid()));
    std::filesystem::create_directories(folder);

    const machine::HeadlessMachine pc(folder);
    // Tables and buffers are set up once, before any DecodeAll.
    InitCodecTables();
    if (!AllocateCodecBuffers()) return 1;

    std::printf("PCX decoding, %u x %u pixels, best of %d runs\n", kWidth, kHeight, repeats);
    std::printf("%-6s %12s %14s %10s %12s %10s %12s\n", "kind", "file MB", "decoded MB", "decode s",
                "decode MB/s", "cat s", "cat MB/s");
    for (int bits : {1, 4, 8, 24}) {
        const pcx_corpus::Picture picture = pcx_corpus::LargePicture(bits, kWidth, kHeight);
        const std::string name = "BENCH" + std::to_string(bits) + ".PCX";
        const std::filesystem::path host = folder / name;
        // The file is written on the host under the folder, while DecodeAll opens it by the bare
        // name through the headless machine rooted there.
        std::ofstream(host, std::ios::binary)
            .write(reinterpret_cast<const char*>(picture.file.data()), static_cast<std::streamsize>(picture.file.size()));

        uint64_t decoded = 0;
        // Only the fastest run counts; every run yields the same decoded size.
        const double decode_s = BestOf(repeats, [&] { decoded = DecodeAll(name); });
        const std::string cat = "cat '" + host.string() + "' > /dev/null";
        const double cat_s = BestOf(repeats, [&] {
            if (std::system(cat.c_str()) != 0) std::exit(1);
        });
        const double file_mb = picture.file.size() / 1e6;
        const double decoded_mb = decoded / 1e6;
        // Each rate divides its own size by its own time: file bytes by the cat time, decoded
        // bytes by the decode time.
        std::printf("%-6d %12.2f %14.2f %10.4f %12.1f %10.4f %12.1f\n", bits, file_mb, decoded_mb, decode_s,
                    decoded_mb / decode_s, cat_s, file_mb / cat_s);
    }
    std::filesystem::remove_all(folder);
    return 0;
}
