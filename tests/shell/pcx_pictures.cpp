/*
 * Writes a test PCX by handing generated pixels to ImageMagick's convert through a temporary PPM,
 * then returns ImageMagick's own reading of the file.
 */
#include "tests/shell/pcx_pictures.h"

namespace test_support {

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
