#include "tests/shell/pcx_pictures.h"

namespace test_support {

RgbPicture GeneratedPicture(int width, int height, const PixelColour& colour) {
    RgbPicture picture{width, height, {}};
    picture.rgb.reserve(static_cast<std::size_t>(width) * height * 3);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            const std::array<uint8_t, 3> rgb = colour(x, y);
            picture.rgb.insert(picture.rgb.end(), rgb.begin(), rgb.end());
        }
    }
    return picture;
}

RgbPicture WritePcx(const std::filesystem::path& path, int width, int height, const std::string& type,
                    const PixelColour& colour) {
    std::filesystem::path ppm = path;
    ppm += ".in.ppm";
    WritePpm(ppm, GeneratedPicture(width, height, colour));
    RunCommand("/usr/bin/convert '" + ppm.string() + "' -type " + type + " '" + path.string() + "'");
    std::filesystem::remove(ppm);
    return ReadWithImageMagick(path);
}

}  // namespace test_support
