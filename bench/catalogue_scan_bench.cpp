// Time to the full catalogue: ScanDirectory over a folder of 1000 PCX files and 5000 other
// files, beside `ls -l` of the same folder (the host listing and stat-ing every entry).
//
//   catalogue_scan_bench [REPEATS]

#include <stdlib.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include "bench/stopwatch.h"
#include "catalogue/directory_scan.h"
#include "catalogue/file_catalogue.h"
#include "machine/headless_machine.h"
#include "platform/memory.h"
#include "textui/screen.h"
#include "textui/window_table.h"

namespace {

using bench::Clock;
using bench::SecondsSince;

constexpr int kPcxFiles = 1000;
constexpr int kOtherFiles = 5000;

void WriteFile(const std::filesystem::path& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary).write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

// 1000 PCX pictures in lower-case host names (the case-insensitive path), and 5000 files the
// probes pass over or refuse: text files, JPEG names, and GIF files without the signature.
void FillFolder(const std::filesystem::path& folder) {
    std::string pcx(200, '\0');
    pcx[0] = 10;
    pcx[3] = 8;
    pcx[8] = 63;
    pcx[10] = 47;
    pcx[65] = 1;
    for (int i = 0; i < kPcxFiles; ++i) WriteFile(folder / ("pic" + std::to_string(i) + ".pcx"), pcx);
    const char* extensions[] = {".txt", ".jpg", ".gif", ".doc", ".png"};
    for (int i = 0; i < kOtherFiles; ++i) {
        WriteFile(folder / ("file" + std::to_string(i) + extensions[i % 5]), std::string(64, 'x'));
    }
}

}  // namespace

int main(int argc, char** argv) {
    const int repeats = argc > 1 ? std::max(1, std::atoi(argv[1])) : 5;
    std::string pattern = (std::filesystem::temp_directory_path() / "vizmor-scan-XXXXXX").string();
    if (mkdtemp(pattern.data()) == nullptr) return 1;
    const std::filesystem::path folder = pattern;
    FillFolder(folder);

    const machine::HeadlessMachine pc(folder);
    platform::WriteByte({0x0040, 0x0049}, 3);  // an 80x25 colour text screen
    platform::WriteWord({0x0040, 0x004A}, 80);
    platform::WriteByte({0x0040, 0x0084}, 24);
    ResetScreenState();
    if (!AllocateCatalogue()) std::abort();
    BuildWindowTable();

    double best_scan = 1e9, best_ls = 1e9;
    for (int run = 0; run < repeats; ++run) {
        Clock::time_point start = Clock::now();
        ScanDirectory();
        best_scan = std::min(best_scan, SecondsSince(start));
        if (FileCatalogue.Count != kPcxFiles) {
            std::fprintf(stderr, "catalogue_scan_bench: %u entries listed, not %d\n", FileCatalogue.Count, kPcxFiles);
            return 1;
        }
        start = Clock::now();
        const std::string ls = "ls -l '" + folder.string() + "' > /dev/null";
        if (std::system(ls.c_str()) != 0) return 1;
        best_ls = std::min(best_ls, SecondsSince(start));
    }
    std::printf("folder of %d PCX and %d other files, best of %d runs\n", kPcxFiles, kOtherFiles, repeats);
    std::printf("  ScanDirectory (its 200 ms pause is no wait headless) %8.1f ms\n", best_scan * 1000);
    std::printf("  ls -l                                                %8.1f ms\n", best_ls * 1000);
    std::filesystem::remove_all(folder);
    return 0;
}
