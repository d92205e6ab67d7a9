// Pictures shown by the viewer, read back from the monitor (@png) and compared with what an
// independent reader makes of the same PCX file, through the adapter's colour path.

#include <gtest/gtest.h>

#include <array>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "tests/shell/program_run.h"
#include "tests/support/test_machine.h"

namespace {

namespace fs = std::filesystem;

struct Rgb {
    int width = 0;
    int height = 0;
    std::vector<uint8_t> bytes;
    const uint8_t* At(int x, int y) const { return &bytes[3 * (size_t(y) * width + x)]; }
};

void System(const std::string& command) { ASSERT_EQ(std::system(command.c_str()), 0) << command; }

Rgb ReadPpm(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::string magic;
    int maximum = 0;
    Rgb picture;
    in >> magic >> picture.width >> picture.height >> maximum;
    in.get();
    picture.bytes.resize(size_t(3) * picture.width * picture.height);
    in.read(reinterpret_cast<char*>(picture.bytes.data()), static_cast<std::streamsize>(picture.bytes.size()));
    return picture;
}

void WritePpm(const fs::path& path, int width, int height, auto colour) {
    std::ofstream out(path, std::ios::binary);
    out << "P6\n" << width << " " << height << "\n255\n";
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            const std::array<uint8_t, 3> rgb = colour(x, y);
            out.write(reinterpret_cast<const char*>(rgb.data()), 3);
        }
    }
}

// What a 6-bit colour register shows of an 8-bit palette level.
uint8_t ThroughDac(uint8_t level) {
    const int six = level >> 2;
    return static_cast<uint8_t>((six << 2) | (six >> 4));
}

class ShowPictureTest : public ::testing::Test {
protected:
    // Writes PICTURE.PCX with ImageMagick from a generated picture, and the pixels
    // ImageMagick reads back from it.
    Rgb MakePcx(int width, int height, const std::string& type, auto colour) {
        WritePpm(folder_.path() / "in.ppm", width, height, colour);
        System("/usr/bin/convert " + (folder_.path() / "in.ppm").string() + " -type " + type + " " +
               (folder_.path() / "PICTURE.PCX").string());
        System("/usr/bin/convert " + (folder_.path() / "PICTURE.PCX").string() + " -depth 8 ppm:" +
               (folder_.path() / "oracle.ppm").string());
        fs::remove(folder_.path() / "in.ppm");
        return ReadPpm(folder_.path() / "oracle.ppm");
    }

    // Opens the first file of the list (the picture, after "..") and writes the monitor to shown.ppm.
    Rgb Show(const std::string& keys_after_enter, const std::vector<std::string>& environment,
             const std::vector<std::string>& arguments = {}) {
        std::vector<std::string> env = environment;
        env.push_back("VIZTMP=" + temp_.path().string());
        const auto run = test_support::RunVizmor(
            folder_.path(),
            "Down Enter @wait=4000 " + keys_after_enter + " @png=" + (folder_.path() / "shown.png").string() +
                " Esc @wait=3 Alt+Q",
            env, arguments);
        EXPECT_EQ(run.exit_code, 0) << run.errors;
        System("/usr/bin/convert " + (folder_.path() / "shown.png").string() + " ppm:" +
               (folder_.path() / "shown.ppm").string());
        return ReadPpm(folder_.path() / "shown.ppm");
    }

    test_support::ScratchFolder folder_;
    test_support::ScratchFolder temp_;
};

// Compares the picture placed at (left, top) of the frame, each level through `map`.
void ExpectShownAt(const Rgb& frame, const Rgb& picture, int left, int top, uint8_t (*map)(uint8_t)) {
    int wrong = 0;
    for (int y = 0; y < picture.height; ++y) {
        for (int x = 0; x < picture.width; ++x) {
            for (int c = 0; c < 3; ++c) {
                if (frame.At(left + x, top + y)[c] != map(picture.At(x, y)[c]) && wrong++ < 5) {
                    ADD_FAILURE() << "pixel " << x << "," << y << " channel " << c << ": shown "
                                  << int(frame.At(left + x, top + y)[c]) << ", expected " << int(map(picture.At(x, y)[c]));
                }
            }
        }
    }
    EXPECT_EQ(wrong, 0);
}

uint8_t Same(uint8_t level) { return level; }

TEST_F(ShowPictureTest, TrueColourPicturesAreShownExactlyFromEitherStore) {
    const Rgb picture = MakePcx(41, 30, "truecolor", [](int x, int y) {
        return std::array<uint8_t, 3>{uint8_t(x * 6), uint8_t(y * 8), uint8_t(255 - x * 3 - y * 2)};
    });
    for (const char* xms : {"VIZMOR_XMS_KB=65535", "VIZMOR_XMS_KB=0"}) {
        SCOPED_TRACE(xms);
        const Rgb frame = Show("Left", {xms}, {"/AUTO"});
        ASSERT_EQ(frame.width, 640);  // the smallest true-colour mode
        ExpectShownAt(frame, picture, ((640 - 41) / 2) & ~7, (480 - 30) / 2, Same);
        EXPECT_TRUE(fs::is_empty(temp_.path()));  // the temporary file is gone again
    }
}

TEST_F(ShowPictureTest, PalettePicturesGoThroughTheColourRegisters) {
    const Rgb picture = MakePcx(41, 30, "palette", [](int x, int y) {
        return std::array<uint8_t, 3>{uint8_t((x % 8) * 32), uint8_t((y % 8) * 32), uint8_t(((x / 8 + y / 8) % 4) * 64)};
    });
    for (const char* xms : {"VIZMOR_XMS_KB=65535", "VIZMOR_XMS_KB=0"}) {
        SCOPED_TRACE(xms);
        const Rgb frame = Show("Left", {xms}, {"/AUTO"});
        ASSERT_EQ(frame.width, 320);  // the smallest 256-colour mode
        // From the block, lines are moved straight into video memory in even lengths: the
        // odd last column is left out.
        Rgb expected = picture;
        if (std::string(xms) != "VIZMOR_XMS_KB=0") {
            expected.width = 40;
            expected.bytes.clear();
            for (int y = 0; y < picture.height; ++y) {
                expected.bytes.insert(expected.bytes.end(), picture.At(0, y), picture.At(0, y) + 3 * 40);
            }
        }
        ExpectShownAt(frame, expected, ((320 - 41) / 2) & ~7, (200 - 30) / 2, ThroughDac);
    }
}

TEST_F(ShowPictureTest, PanningStopsAtThePicturesEdges) {
    const Rgb picture = MakePcx(1024, 768, "palette", [](int x, int y) {
        return std::array<uint8_t, 3>{uint8_t((x / 64) * 16), uint8_t((y / 64) * 20), uint8_t(((x + y) / 128) * 32)};
    });
    // 640 x 480 x 256 is the default mode: Page Down twice reaches line 288, Right ten
    // times byte 384 (steps of 40 bytes stop at 1024 - 640).
    const Rgb frame = Show("PgDn PgDn PgDn Right Right Right Right Right Right Right Right Right Right", {});
    ASSERT_EQ(frame.width, 640);
    Rgb corner = picture;
    corner.width = 640;
    corner.height = 480;
    corner.bytes.clear();
    for (int y = 288; y < 768; ++y) {
        corner.bytes.insert(corner.bytes.end(), picture.At(384, y), picture.At(384, y) + 3 * 640);
    }
    ExpectShownAt(frame, corner, 0, 0, ThroughDac);
}

TEST_F(ShowPictureTest, EscWhileLoadingShowsNothingAndLeavesNoFile) {
    MakePcx(1024, 768, "truecolor", [](int x, int y) {
        return std::array<uint8_t, 3>{uint8_t(x), uint8_t(y), uint8_t(x ^ y)};
    });
    const auto run = test_support::RunVizmor(
        folder_.path(), "Down Enter @wait=50 Esc @wait=3 @png=" + (folder_.path() / "after.png").string() + " Alt+Q",
        {"VIZMOR_XMS_KB=0", "VIZTMP=" + temp_.path().string()}, {"/AUTO"});
    ASSERT_EQ(run.exit_code, 0) << run.errors;
    EXPECT_TRUE(fs::is_empty(temp_.path()));
    System("/usr/bin/convert " + (folder_.path() / "after.png").string() + " ppm:" +
           (folder_.path() / "after.ppm").string());
    EXPECT_EQ(ReadPpm(folder_.path() / "after.ppm").width, 640 * 1);  // the text screen, 80 x 8 pixels
    EXPECT_EQ(ReadPpm(folder_.path() / "after.ppm").height, 400);
}

}  // namespace
