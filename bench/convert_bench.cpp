// Converting one large PCX picture to each format, whole process against whole process:
// VIZMOR started headless with a key script (start-up, directory scan, F3 and the menu
// included, the BMP store in extended memory) beside ImageMagick, netpbm and Pillow writing
// the same formats from the same file, and `cp` of the input as the floor. For each command
// the best wall time of the runs and its peak memory (the largest resident size of the
// command's processes).
//
//   convert_bench [RUNS]

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "bench/large_picture.h"
#include "bench/process_timing.h"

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

}  // namespace

int main(int argc, char** argv) {
    const int runs = argc > 1 ? std::max(1, std::atoi(argv[1])) : 3;
    const fs::path folder = bench::MakeScratchFolder("vizmor-convert");
    if (folder.empty()) return 1;
    std::printf("PCX to each format, whole process: best wall time of %d runs, peak resident memory\n", runs);
    for (const Picture& picture : kPictures) {
        if (!bench::WriteLargePcx(folder, kWidth, kHeight, picture.true_colour)) {
            std::fprintf(stderr, "could not write the picture with ImageMagick (tools/deps.sh)\n");
            return 1;
        }
        std::printf("%s (PCX of %.1f MB)\n", picture.label, fs::file_size(folder / "PICTURE.PCX") / 1e6);
        bench::PrintTiming("cp", "", bench::Time("cp PICTURE.PCX COPY.PCX", folder, runs));
        for (const Format& format : Formats(picture.true_colour)) {
            bench::PrintTiming("vizmor", format.name, bench::Time(bench::VizmorCommand(format.keys), folder, runs));
            for (const Peer& peer : format.peers) {
                bench::PrintTiming(peer.tool, format.name, bench::Time(peer.command, folder, runs));
            }
        }
        for (const auto& entry : fs::directory_iterator(folder)) fs::remove(entry.path());
    }
    fs::remove_all(folder);
    return 0;
}
