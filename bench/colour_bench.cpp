// The colour transformations of one large true-colour PCX picture, whole process against
// whole process: VIZMOR started headless with a key script (start-up, directory scan, F4 and
// its menus included) dithering to black and white by Floyd-Steinberg and reducing to 256
// colours by Floyd-Steinberg, beside ImageMagick, netpbm and Pillow doing the same from the
// same file, each writing a PCX file. For each command the best wall time of the runs and
// its peak memory.
//
//   colour_bench [RUNS]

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

constexpr int kWidth = 3800;
constexpr int kHeight = 3000;

struct Task {
    const char* name;
    const char* vizmor_keys;
    const char* vizmor_target;
    std::vector<std::pair<const char*, std::string>> peers;
};

// Every run starts without the target of the run before: VIZMOR would otherwise list it and
// find it tagged (and refuse it with a notice), and both sides write a new file.
std::string Fresh(const std::string& target, const std::string& command) {
    return "rm -f '" + target + "'; " + command;
}

std::string PillowSave(const std::string& conversion) {
    return "/usr/bin/python3 -c 'from PIL import Image\nImage.open(\"PICTURE.PCX\")" + conversion +
           ".save(\"OUT.PCX\")'";
}

const std::vector<Task>& Tasks() {
    // F4, item 2 (black and white), Floyd-Steinberg, same size, the settings accepted; or
    // item 4 (256 colours), Floyd-Steinberg.
    static const std::vector<Task> tasks = {
        {"B/W", "Alt+T F4 Down Enter Enter Enter Enter Alt+Q", "$ICTURE.PCX",
         {{"ImageMagick", "/usr/bin/convert PICTURE.PCX -dither FloydSteinberg -monochrome OUT.PCX"},
          {"netpbm", "pcxtoppm PICTURE.PCX | ppmtopgm | pamditherbw -fs | pamtopnm | ppmtopcx > OUT.PCX 2>/dev/null"},
          {"Pillow", PillowSave(".convert(\"1\")")}}},
        {"256", "Alt+T F4 Down Down Down Enter Down Enter Alt+Q", "!ICTURE.PCX",
         {{"ImageMagick", "/usr/bin/convert PICTURE.PCX -dither FloydSteinberg -colors 256 OUT.PCX"},
          {"Pillow", PillowSave(".quantize(256, dither=Image.Dither.FLOYDSTEINBERG)")}}},
    };
    return tasks;
}

}  // namespace

int main(int argc, char** argv) {
    const int runs = argc > 1 ? std::max(1, std::atoi(argv[1])) : 3;
    const fs::path folder = bench::MakeScratchFolder("vizmor-colour");
    if (folder.empty() || !bench::WriteLargePcx(folder, kWidth, kHeight, true)) {
        std::fprintf(stderr, "could not write the picture with ImageMagick (tools/deps.sh)\n");
        return 1;
    }
    std::printf("3800x3000x16M PCX (%.1f MB), whole process: best wall time of %d runs, peak resident memory\n",
                fs::file_size(folder / "PICTURE.PCX") / 1e6, runs);
    for (const Task& task : Tasks()) {
        bench::PrintTiming("vizmor", task.name,
                           bench::Time(Fresh(task.vizmor_target, bench::VizmorCommand(task.vizmor_keys)), folder, runs));
        for (const auto& [tool, command] : task.peers) {
            bench::PrintTiming(tool, task.name, bench::Time(Fresh("OUT.PCX", command), folder, runs));
        }
        for (const auto& entry : fs::directory_iterator(folder)) {
            if (entry.path().filename() != "PICTURE.PCX") fs::remove(entry.path());
        }
    }
    fs::remove_all(folder);
    return 0;
}
