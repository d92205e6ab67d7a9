#pragma once
// Large test pictures for the whole-program benchmarks: fine detail, so that runs stay short
// as in photographs and scans, written as PCX by ImageMagick.

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace bench {

// Writes `folder`/PICTURE.PCX, `width` x `height`, in 24 bits or (not `true_colour`) 256
// colours. False when ImageMagick could not write it.
inline bool WriteLargePcx(const std::filesystem::path& folder, int width, int height, bool true_colour) {
    const std::filesystem::path ppm = folder / "source.ppm";
    {
        std::ofstream out(ppm, std::ios::binary);
        out << "P6\n" << width << " " << height << "\n255\n";
        std::vector<unsigned char> row(static_cast<std::size_t>(width) * 3);
        for (int y = 0; y < height; ++y) {
            for (int x = 0; x < width; ++x) {
                const int level = true_colour ? (x * 7 + y * 3) : ((x / 5 + y / 7) % 16) * 16;
                row[3 * x] = static_cast<unsigned char>(level);
                row[3 * x + 1] = static_cast<unsigned char>(true_colour ? x ^ y : (x / 3) % 16 * 16);
                row[3 * x + 2] = static_cast<unsigned char>(true_colour ? y * 5 + x : 255 - level);
            }
            out.write(reinterpret_cast<const char*>(row.data()), static_cast<std::streamsize>(row.size()));
        }
    }
    const std::string command = "/usr/bin/convert '" + ppm.string() + "' -type " +
                                (true_colour ? "truecolor" : "palette") + " '" + (folder / "PICTURE.PCX").string() +
                                "'";
    const bool made = std::system(command.c_str()) == 0;
    std::filesystem::remove(ppm);
    return made;
}

}  // namespace bench
