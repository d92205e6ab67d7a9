/*
 * Builds PCX bytes for the tests and runs the gray and black-and-white jobs on a headless machine
 * whose drive is the scratch folder. Each run creates a JobMachine with the given keys, sets the
 * globals the job reads, then calls the job while the machine is alive. The screen file named by
 * SaveScreen is written into a separate folder and read back whole by SavedScreen.
 */
#include "tests/colour/gray_mono_fixture.h"

#include <fstream>
#include <iterator>

#include "colour/colour_jobs.h"
#include "colour/tone_settings_dialog.h"
#include "tests/jobs/job_machine.h"
#include "textui/global_settings.h"

namespace colour_test {

namespace {

Bytes ReadAll(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

}  // namespace

Bytes IndexedPcx(uint16_t width, uint16_t height, const Bytes& pixels, const std::array<uint8_t, 768>& palette) {
    Bytes file(128, 0);
    const auto word = [&](std::size_t at, uint16_t value) {
        file[at] = static_cast<uint8_t>(value);
        file[at + 1] = static_cast<uint8_t>(value >> 8);
    };
    file[0] = 10;  // Manufacturer
    file[1] = 5;   // Version
    file[2] = 1;   // Encoding
    file[3] = 8;   // BitsPerPixel
    word(8, static_cast<uint16_t>(width - 1));   // Xmax
    word(10, static_cast<uint16_t>(height - 1));  // Ymax
    file[65] = 1;                                 // Planes
    word(66, width);                              // BytesPerLine
    word(68, 1);                                  // PaletteInfo
    // Every pixel is written as the pair 0xC1 and the pixel, a run of one, so values of 0xC0 and
    // above need no escaping. A 4 x 2 picture gives 16 bytes after the 128-byte header.
    for (uint8_t pixel : pixels) {
        file.push_back(0xC1);
        file.push_back(pixel);
    }
    // The marker 12 and the 768 palette bytes follow the rows, so the file is 128 + 2 x pixels +
    // 769 bytes long.
    file.push_back(12);
    file.insert(file.end(), palette.begin(), palette.end());
    return file;
}

uint16_t WordAt(const Bytes& file, std::size_t offset) {
    // Low byte first: bytes 0x34, 0x12 give 0x1234. at() throws std::out_of_range when either byte
    // lies past the end.
    return static_cast<uint16_t>(file.at(offset) | file.at(offset + 1) << 8);
}

void GrayMonoJobTest::Save(const std::string& file, const Bytes& bytes) {
    folder_.Write(file, std::string(bytes.begin(), bytes.end()));
}

std::string GrayMonoJobTest::Save(const pcx_corpus::Picture& picture) {
    Save(picture.name + ".PCX", picture.file);
    // Pads the name with spaces to eight characters, so "G0" gives "G0      .PCX".
    return picture.name + std::string(8 - picture.name.size(), ' ') + ".PCX";
}

bool GrayMonoJobTest::RunGray(const std::string& name, bool invert, const std::string& keys) {
    job_test::JobMachine pc(folder_.path(), [&](machine::Settings& s) { s.keys = keys; });
    // InvertOutput is set before the job and is not restored, so it stays set after the call.
    GlobalSettings.InvertOutput = invert;
    bool cancelled = false;
    ConvertToGray(name, cancelled);
    return cancelled;
}

bool GrayMonoJobTest::RunMono(const std::string& name, uint8_t type, uint16_t factor, bool invert,
                              const std::string& keys) {
    job_test::JobMachine pc(folder_.path(), [&](machine::Settings& s) { s.keys = keys; });
    GlobalSettings.InvertOutput = invert;
    // Set before the call in the same way as InvertOutput.
    DitherType = type;
    ExpandFactor = factor;
    bool cancelled = false;
    DitherToMono(name, cancelled);
    return cancelled;
}

std::string GrayMonoJobTest::SaveScreen() const { return "@text=" + (screens_.path() / "screen.txt").string(); }

std::string GrayMonoJobTest::SavedScreen() const {
    const Bytes text = ReadAll(screens_.path() / "screen.txt");
    return {text.begin(), text.end()};
}

Bytes GrayMonoJobTest::FileBytes(const std::string& file) const { return ReadAll(Path(file)); }

}  // namespace colour_test
