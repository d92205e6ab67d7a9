// Time from Enter on a picture in the list to the picture on the screen: the whole program
// runs headless with the store in extended memory, once opening the picture and once only
// moving to it, and the difference is the loading and drawing. Beside it, the time other
// programs take to decode the same file to raw pixels: ImageMagick (`convert x.pcx rgb:-`, a
// whole process) and Pillow (open and load inside one Python process).
//
//   show_picture_bench [REPEATS]

#include <stdlib.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "bench/large_picture.h"
#include "bench/stopwatch.h"
#include "machine/boot/boot.h"
#include "shell/startup.h"

namespace {

namespace fs = std::filesystem;
using bench::BestOf;

struct Picture {
    const char* label;
    int width;
    int height;
    bool true_colour;
};

const Picture kPictures[] = {
    {"640x480x8", 640, 480, false},
    {"1024x768x16M", 1024, 768, true},
    {"3800x3000x16M", 3800, 3000, true},
};

bool Run(const std::string& command) { return std::system(command.c_str()) == 0; }

// One whole headless run of the program in `folder` with a key script.
void RunProgram(const fs::path& folder, const std::string& keys) {
    const std::string script = "VIZMOR_KEYS=" + keys;
    const char* environment[] = {"VIZMOR_DISPLAY=headless", "VIZMOR_SOUND=off", "VIZMOR_XMS_KB=65535", script.c_str(),
                                 nullptr};
    const char* arguments[] = {"vizmor", "/AUTO"};
    const fs::path saved = fs::current_path();
    fs::current_path(folder);
    std::ostringstream output, errors;
    const int code = machine::boot::Boot(2, arguments, environment, VizmorMain, output, errors);
    fs::current_path(saved);
    if (code != 0) std::fprintf(stderr, "the program ended with %d: %s\n", code, errors.str().c_str());
}

void RunCommand(const std::string& command) {
    if (!Run(command)) std::fprintf(stderr, "failed: %s\n", command.c_str());
}

// Pillow's own decoding time, measured inside Python so that its start-up does not count.
double PillowSeconds(const fs::path& file, int repeats) {
    const fs::path result = file.parent_path() / "pillow.txt";
    const std::string command =
        "/usr/bin/python3 -c 'import sys, time\nfrom PIL import Image\nbest = 1e9\n"
        "for i in range(int(sys.argv[2])):\n    t = time.perf_counter(); im = Image.open(sys.argv[1]); "
        "im.convert(\"RGB\").tobytes(); best = min(best, time.perf_counter() - t)\nprint(best)' '" +
        file.string() + "' " + std::to_string(repeats) + " > '" + result.string() + "'";
    if (!Run(command)) return -1;
    double seconds = -1;
    std::ifstream(result) >> seconds;
    return seconds;
}

}  // namespace

int main(int argc, char** argv) {
    const int repeats = argc > 1 ? std::max(1, std::atoi(argv[1])) : 3;
    std::string pattern = (fs::temp_directory_path() / "vizmor-show-XXXXXX").string();
    if (mkdtemp(pattern.data()) == nullptr) return 1;
    const fs::path folder = pattern;
    std::printf("Enter to picture shown (headless, store in extended memory), best of %d\n", repeats);
    std::printf("%-15s %12s %14s %12s\n", "picture", "vizmor", "ImageMagick", "Pillow");
    for (const Picture& picture : kPictures) {
        if (!bench::WriteLargePcx(folder, picture.width, picture.height, picture.true_colour)) {
            std::fprintf(stderr, "could not write the picture with ImageMagick (tools/deps.sh)\n");
            return 1;
        }
        // The key script presses Esc only once the picture is shown and the viewer waits.
        const double shown = BestOf(repeats, [&] { RunProgram(folder, "Down Enter Esc Alt+Q"); });
        const double listed = BestOf(repeats, [&] { RunProgram(folder, "Down Alt+Q"); });
        const fs::path file = folder / "PICTURE.PCX";
        const double magick = BestOf(repeats, [&] { RunCommand("/usr/bin/convert '" + file.string() + "' rgb:- > /dev/null"); });
        const double pillow = PillowSeconds(file, repeats);
        std::printf("%-15s %9.1f ms %11.1f ms %9.1f ms\n", picture.label, 1000 * (shown - listed), 1000 * magick,
                    1000 * pillow);
        fs::remove(file);
    }
    fs::remove_all(folder);
    return 0;
}
