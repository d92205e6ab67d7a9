// Converting one large PCX picture to each format, whole process against whole process:
// VIZMOR started headless with a key script (start-up, directory scan, F3 and the menu
// included, the BMP store in extended memory) beside ImageMagick, netpbm and Pillow writing
// the same formats from the same file, and `cp` of the input as the floor. For each command
// the best wall time of the runs and its peak memory (the largest resident size of the
// command's processes).
//
//   convert_bench [RUNS]

#include <stdlib.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "bench/large_picture.h"

namespace {

namespace fs = std::filesystem;

struct Picture {
    const char* label;
    bool true_colour;
};

constexpr int kWidth = 3800;
constexpr int kHeight = 3000;

const Picture kPictures[] = {
    {"3800x3000x16M", true},
    {"3800x3000x256", false},
};

struct Timing {
    double seconds = 1e9;  // best wall time
    long peak_kb = 0;      // largest resident size seen
    bool failed = false;
};

// Runs `command` through the shell in `folder` `runs` times.
Timing Time(const std::string& command, const fs::path& folder, int runs) {
    Timing timing;
    for (int i = 0; i < runs; ++i) {
        const auto start = std::chrono::steady_clock::now();
        const pid_t child = fork();
        if (child == 0) {
            if (chdir(folder.c_str()) != 0) _exit(126);
            execl("/bin/sh", "sh", "-c", command.c_str(), static_cast<char*>(nullptr));
            _exit(127);
        }
        int status = 0;
        rusage usage{};
        wait4(child, &status, 0, &usage);
        const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) timing.failed = true;
        timing.seconds = std::min(timing.seconds, seconds);
        timing.peak_kb = std::max(timing.peak_kb, usage.ru_maxrss);
    }
    return timing;
}

std::string Vizmor(const std::string& keys) {
    return "VIZMOR_DISPLAY=headless VIZMOR_SOUND=off VIZMOR_XMS_KB=65535 VIZMOR_KEYS='" + keys + "' '" VIZMOR_PATH
           "' > /dev/null";
}

struct Peer {
    const char* tool;
    std::string command;
};

// One format of the menu: the keys that choose it, and the peers that write it.
struct Format {
    const char* name;
    std::string keys;
    std::vector<Peer> peers;
};

std::string PillowSave(const std::string& mode, const std::string& out) {
    return "/usr/bin/python3 -c 'import sys\nfrom PIL import Image\nImage.open(sys.argv[1])" + mode +
           ".save(sys.argv[2])' PICTURE.PCX " + out;
}

// True colour goes to every format that writes it (WPG does not); 256 colours to BMP and TGA.
// EPS is gray on both sides.
std::vector<Format> Formats(bool true_colour) {
    const std::string tga_kind = true_colour ? "-rgb" : "-cmap";
    std::vector<Format> formats = {
        {"BMP", "Alt+T F3 Enter Alt+Q",
         {{"ImageMagick", "/usr/bin/convert PICTURE.PCX bmp3:OUT.BMP"},
          {"netpbm", "pcxtoppm PICTURE.PCX | ppmtobmp -windows > OUT.BMP 2>/dev/null"},
          {"Pillow", PillowSave("", "OUT.BMP")}}},
        {"TGA", "Alt+T F3 Down Down Down Enter Alt+Q",
         {{"ImageMagick", "/usr/bin/convert PICTURE.PCX -compress none OUT.TGA"},
          {"netpbm", "pcxtoppm PICTURE.PCX | ppmtotga " + tga_kind + " -norle > OUT.TGA 2>/dev/null"},
          {"Pillow", PillowSave("", "OUT.TGA")}}},
    };
    if (!true_colour) return formats;
    formats.push_back({"EPS", "Alt+T F3 Down Enter Enter Alt+Q",
                       {{"ImageMagick", "/usr/bin/convert PICTURE.PCX -colorspace Gray -compress none eps2:OUT.EPS"},
                        {"netpbm", "pcxtoppm PICTURE.PCX | ppmtopgm | pnmtops -noturn > OUT.EPS 2>/dev/null"},
                        {"Pillow", PillowSave(".convert(\"L\")", "OUT.EPS")}}});
    formats.push_back({"LBM", "Alt+T F3 Down Down Enter Alt+Q",
                       {{"netpbm", "pcxtoppm PICTURE.PCX | ppmtoilbm -24force > OUT.LBM 2>/dev/null"}}});
    formats.push_back({"TIF", "Alt+T F3 Down Down Down Down Enter Alt+Q",
                       {{"ImageMagick", "/usr/bin/convert PICTURE.PCX -compress none OUT.TIF"},
                        {"netpbm", "pcxtoppm PICTURE.PCX | pnmtotiff -none > OUT.TIF 2>/dev/null"},
                        {"Pillow", PillowSave("", "OUT.TIF")}}});
    return formats;
}

void Print(const char* tool, const char* format, const Timing& timing) {
    std::printf("  %-12s %-4s %9.0f ms %9.1f MB%s\n", tool, format, 1000 * timing.seconds, timing.peak_kb / 1024.0,
                timing.failed ? "  (failed)" : "");
}

}  // namespace

int main(int argc, char** argv) {
    const int runs = argc > 1 ? std::max(1, std::atoi(argv[1])) : 3;
    std::string pattern = (fs::temp_directory_path() / "vizmor-convert-XXXXXX").string();
    if (mkdtemp(pattern.data()) == nullptr) return 1;
    const fs::path folder = pattern;
    std::printf("PCX to each format, whole process: best wall time of %d runs, peak resident memory\n", runs);
    for (const Picture& picture : kPictures) {
        if (!bench::WriteLargePcx(folder, kWidth, kHeight, picture.true_colour)) {
            std::fprintf(stderr, "could not write the picture with ImageMagick (tools/deps.sh)\n");
            return 1;
        }
        std::printf("%s (PCX of %.1f MB)\n", picture.label, fs::file_size(folder / "PICTURE.PCX") / 1e6);
        Print("cp", "", Time("cp PICTURE.PCX COPY.PCX", folder, runs));
        for (const Format& format : Formats(picture.true_colour)) {
            Print("vizmor", format.name, Time(Vizmor(format.keys), folder, runs));
            for (const Peer& peer : format.peers) Print(peer.tool, format.name, Time(peer.command, folder, runs));
        }
        for (const auto& entry : fs::directory_iterator(folder)) fs::remove(entry.path());
    }
    fs::remove_all(folder);
    return 0;
}
