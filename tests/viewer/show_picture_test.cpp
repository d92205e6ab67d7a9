// Pictures shown by the viewer, read back from the monitor (@png) and compared with what an
// independent reader makes of the same PCX file, through the adapter's colour path.

#include <gtest/gtest.h>

#include <array>
#include <filesystem>
#include <string>
#include <vector>

#include "tests/shell/program_run.h"
#include "tests/support/rgb_picture.h"
#include "tests/support/test_machine.h"

namespace {

namespace fs = std::filesystem;

using test_support::ExpectShownAt;
using test_support::ReadWithImageMagick;
using test_support::RgbPicture;
using test_support::RunCommand;
using test_support::ThroughDac;

// A generated picture: `colour(x, y)` gives each pixel.
RgbPicture Generated(int width, int height, auto colour) {
    RgbPicture picture{width, height, {}};
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            const std::array<uint8_t, 3> rgb = colour(x, y);
            picture.rgb.insert(picture.rgb.end(), rgb.begin(), rgb.end());
        }
    }
    return picture;
}

class ShowPictureTest : public ::testing::Test {
protected:
    // Writes PICTURE.PCX with ImageMagick from a generated picture, and the pixels
    // ImageMagick reads back from it.
    RgbPicture MakePcx(int width, int height, const std::string& type, auto colour) {
        test_support::WritePpm(folder_.path() / "in.ppm", Generated(width, height, colour));
        RunCommand("/usr/bin/convert " + (folder_.path() / "in.ppm").string() + " -type " + type + " " +
                   (folder_.path() / "PICTURE.PCX").string());
        fs::remove(folder_.path() / "in.ppm");
        return ReadWithImageMagick(folder_.path() / "PICTURE.PCX");
    }

    // Opens the first file of the list (the picture, after "..") and writes the monitor to shown.ppm.
    RgbPicture Show(const std::string& keys_after_enter, const std::vector<std::string>& environment,
             const std::vector<std::string>& arguments = {}) {
        std::vector<std::string> env = environment;
        env.push_back("VIZTMP=" + temp_.path().string());
        const auto run = test_support::RunVizmor(
            folder_.path(),
            "Down Enter @wait=4000 " + keys_after_enter + " @png=" + (folder_.path() / "shown.png").string() +
                " Esc @wait=3 Alt+Q",
            env, arguments);
        EXPECT_EQ(run.exit_code, 0) << run.errors;
        return ReadWithImageMagick(folder_.path() / "shown.png");
    }

    test_support::ScratchFolder folder_;
    test_support::ScratchFolder temp_;
};

TEST_F(ShowPictureTest, TrueColourPicturesAreShownExactlyFromEitherStore) {
    const RgbPicture picture = MakePcx(41, 30, "truecolor", [](int x, int y) {
        return std::array<uint8_t, 3>{uint8_t(x * 6), uint8_t(y * 8), uint8_t(255 - x * 3 - y * 2)};
    });
    for (const char* xms : {"VIZMOR_XMS_KB=65535", "VIZMOR_XMS_KB=0"}) {
        SCOPED_TRACE(xms);
        const RgbPicture frame = Show("Left", {xms}, {"/AUTO"});
        ASSERT_EQ(frame.width, 640);  // the smallest true-colour mode
        ExpectShownAt(frame, picture, ((640 - 41) / 2) & ~7, (480 - 30) / 2);
        EXPECT_TRUE(fs::is_empty(temp_.path()));  // the temporary file is gone again
    }
}

TEST_F(ShowPictureTest, PalettePicturesGoThroughTheColourRegisters) {
    const RgbPicture picture = MakePcx(41, 30, "palette", [](int x, int y) {
        return std::array<uint8_t, 3>{uint8_t((x % 8) * 32), uint8_t((y % 8) * 32), uint8_t(((x / 8 + y / 8) % 4) * 64)};
    });
    for (const char* xms : {"VIZMOR_XMS_KB=65535", "VIZMOR_XMS_KB=0"}) {
        SCOPED_TRACE(xms);
        const RgbPicture frame = Show("Left", {xms}, {"/AUTO"});
        ASSERT_EQ(frame.width, 320);  // the smallest 256-colour mode
        // From the block, lines are moved straight into video memory in even lengths: the
        // odd last column is left out.
        const RgbPicture expected = std::string(xms) != "VIZMOR_XMS_KB=0" ? picture.Crop(0, 0, 40, 30) : picture;
        ExpectShownAt(frame, expected, ((320 - 41) / 2) & ~7, (200 - 30) / 2, ThroughDac);
    }
}

TEST_F(ShowPictureTest, PanningStopsAtThePicturesEdges) {
    const RgbPicture picture = MakePcx(1024, 768, "palette", [](int x, int y) {
        return std::array<uint8_t, 3>{uint8_t((x / 64) * 16), uint8_t((y / 64) * 20), uint8_t(((x + y) / 128) * 32)};
    });
    // 640 x 480 x 256 is the default mode: Page Down twice reaches line 288, Right ten
    // times byte 384 (steps of 40 bytes stop at 1024 - 640).
    const RgbPicture frame = Show("PgDn PgDn PgDn Right Right Right Right Right Right Right Right Right Right", {});
    ASSERT_EQ(frame.width, 640);
    ExpectShownAt(frame, picture.Crop(384, 288, 640, 480), 0, 0, ThroughDac);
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
    const RgbPicture after = ReadWithImageMagick(folder_.path() / "after.png");
    EXPECT_EQ(after.width, 640);  // the text screen, 80 x 8 pixels
    EXPECT_EQ(after.height, 400);
}

}  // namespace
