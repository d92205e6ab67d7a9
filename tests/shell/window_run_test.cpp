// VIZMOR in a real window on an X display: keys typed into the window open a picture and pan
// it, or play real ANSI art in 43 lines; a screenshot of the window shows the expected part
// of the picture, or what the headless screen shows; and the program ends cleanly.

#include <gtest/gtest.h>

#include <sys/wait.h>

#include <array>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "tests/shell/pcx_pictures.h"
#include "tests/shell/program_run.h"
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

// Real ANSI art (an example that comes with ansilove) played in 43 lines of the 8x8 font: the
// window shows what the headless machine's screen picture shows after the same keys.
TEST(WindowRunTest, RealAnsiArtInFortyThreeLinesShowsAsOnTheHeadlessScreen) {
    test_support::ScratchFolder folder;
    test_support::ScratchFolder work;
    const std::filesystem::path art = "/usr/share/doc/ansilove/examples/nail/n-silove.ans";
    ASSERT_TRUE(std::filesystem::exists(art)) << "ansilove's examples are missing (tools/deps.sh installs them)";
    std::filesystem::copy_file(art, folder.path() / "ART.ANS");
    // The ANSI settings: the lines item once (25 to 43), then Return; Down to the file. The
    // window gets each group of keys once it shows what the headless screen showed there
    // (keys typed while a command opens its window are not kept). The window draws the text
    // cursor (two lines of one cell) that the headless picture leaves out.
    const auto png = [&](const char* name) { return work.path() / (std::string(name) + ".png"); };
    // Drive C is the folder itself, so that the path shown is the same in both runs: the DOS
    // alias of the folder's host name depends on what else the host's temporary folder holds.
    const std::string drive_folder = "C=" + folder.path().string();
    const auto run = test_support::RunVizmor(folder.path(), "@png=" + png("list").string() + " Alt+A @png=" +
                                                                 png("dialog").string() +
                                                                 " Down Enter Down Enter" +
                                                                 " Down Enter @png=" + png("art").string() + " Esc Alt+Q",
                                             {"VIZMOR_DRIVES=" + drive_folder});
    ASSERT_EQ(run.exit_code, 0) << run.errors;
    const auto ppm = [&](const char* name) {
        const RgbPicture picture = test_support::ReadWithImageMagick(png(name));
        const std::filesystem::path path = work.path() / (std::string(name) + ".ppm");
        test_support::WritePpm(path, picture);
        return path.string();
    };
    const RgbPicture shown = test_support::ReadWithImageMagick(png("art"));
    ASSERT_EQ(shown.width, 640);
    ASSERT_EQ(shown.height, 344) << "43 rows of 8 scan lines";

    const std::filesystem::path shot = work.path() / "shot.png";
    const std::string command = "VIZMOR_DRIVES='" + drive_folder + "' xvfb-run -a -s '-screen 0 1024x768x24' " WINDOW_STEPS_SCRIPT " " VIZMOR_PATH " '" +
                                folder.path().string() + "' near:16:" + ppm("list") + ":" + shot.string() +
                                " keys:alt+a near:16:" + ppm("dialog") + ":" + shot.string() +
                                " keys:Down,Return,Down,Return near:16:" + ppm("list") + ":" + shot.string() +
                                " keys:Down,Return size:640x344 near:16:" + ppm("art") + ":" + shot.string() +
                                " keys:Escape size:640x400 keys:alt+q";
    const int status = std::system(command.c_str());
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0) << "10: a step timed out; otherwise the program's exit code";
}

}  // namespace
