// VIZMOR in a real window on an X display: keys typed into the window open a picture and pan
// it, a screenshot of the window shows the expected part of the picture, and the program ends
// cleanly.

#include <gtest/gtest.h>

#include <sys/wait.h>

#include <array>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "tests/shell/pcx_pictures.h"
#include "tests/support/rgb_picture.h"
#include "tests/support/test_machine.h"

namespace {

using test_support::RgbPicture;

// Each level through the 6-bit colour registers of a 256-colour mode.
RgbPicture ThroughDac(RgbPicture picture) {
    for (uint8_t& level : picture.rgb) level = test_support::ThroughDac(level);
    return picture;
}

TEST(WindowRunTest, APictureLargerThanTheModeIsOpenedAndPannedWithKeysTypedIntoTheWindow) {
    test_support::ScratchFolder folder;
    test_support::ScratchFolder work;
    // 1000 x 800 in 256 colours, larger than the default 640 x 480 x 256 mode: squares whose
    // colours tell every part of the picture from any other.
    const RgbPicture picture =
        test_support::WritePcx(folder.path() / "BIG.PCX", 1000, 800, "palette", [](int x, int y) {
            return std::array<uint8_t, 3>{uint8_t(x / 40 * 10), uint8_t(y / 40 * 12), uint8_t((x / 8 + y / 8) % 4 * 80)};
        });
    // Right pans by 40 pixels, Page Down by 200 lines.
    const RgbPicture expected = ThroughDac(picture.Crop(40, 200, 640, 480));
    const std::filesystem::path expected_ppm = work.path() / "expected.ppm";
    test_support::WritePpm(expected_ppm, expected);
    const std::filesystem::path shot = work.path() / "shot.png";

    const std::string command = "xvfb-run -a -s '-screen 0 1024x768x24' " WINDOW_STEPS_SCRIPT " " VIZMOR_PATH " '" +
                                folder.path().string() + "' keys:Down,Return size:640x480 keys:Right,Next match:'" +
                                expected_ppm.string() + "':'" + shot.string() +
                                "' keys:Escape size:640x400 keys:alt+q";
    const int status = std::system(command.c_str());
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0) << "10: a step timed out; otherwise the program's exit code";

    const RgbPicture shown = test_support::ReadWithImageMagick(shot);
    ASSERT_EQ(shown.width, 640);
    ASSERT_EQ(shown.height, 480);
    test_support::ExpectShownAt(shown, expected, 0, 0);
}

}  // namespace
