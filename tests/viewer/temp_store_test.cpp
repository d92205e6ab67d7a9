// The temporary store on a small disk: without extended memory a picture needs room for the
// temporary file; when the temporary drive has too little, the disk-space box comes instead of
// the picture, no file is left behind and the list comes back as it was.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "tests/shell/pcx_pictures.h"
#include "tests/shell/program_run.h"
#include "tests/support/rgb_picture.h"
#include "tests/support/test_machine.h"

namespace {

namespace fs = std::filesystem;
using test_support::ReadScreen;
using test_support::ReadWithImageMagick;
using test_support::RgbPicture;

bool ScreenShows(const std::vector<std::string>& screen, const std::string& text) {
    for (const std::string& row : screen) {
        if (row.find(text) != std::string::npos) return true;
    }
    return false;
}

class TempStoreTest : public ::testing::Test {
protected:
    void SetUp() override {
        // 100 x 50 in 256 colours: 5000 bytes in the default 640 x 480 x 256 mode.
        picture_ = test_support::WritePcx(folder_.path() / "PICTURE.PCX", 100, 50, "palette", [](int x, int y) {
            return std::array<uint8_t, 3>{uint8_t(x * 2), uint8_t(y * 4), uint8_t((x + y) % 2 * 255)};
        });
    }

    std::string Path(const std::string& name) const { return (folder_.path() / name).string(); }

    test_support::ScratchFolder folder_;
    test_support::ScratchFolder temp_;
    RgbPicture picture_;
};

TEST_F(TempStoreTest, TooLittleRoomForTheTemporaryFileShowsTheDiskSpaceBox) {
    const auto run = test_support::RunVizmor(
        folder_.path(),
        "@text=" + Path("before.txt") + " Down Enter @text=" + Path("box.txt") + " @png=" + Path("box.png") +
            " Enter @text=" + Path("after.txt") + " Alt+Q",
        {"VIZMOR_XMS_KB=0", "VIZMOR_DISK_FREE_KB=4", "VIZTMP=" + temp_.path().string()});
    ASSERT_EQ(run.exit_code, 0) << run.errors;

    const std::vector<std::string> box = ReadScreen(Path("box.txt"));
    ASSERT_EQ(box.size(), 25u);
    const std::vector<std::string> expected = {
        "Disk error",
        " Not enough free space on disk",
        " to create the temporary file!",
        "     Press <Enter> : ",
    };
    for (const std::string& line : expected) EXPECT_TRUE(ScreenShows(box, line)) << "no \"" << line << "\"";
    // The box sits on the text screen: the monitor never left the text mode.
    const RgbPicture shown = ReadWithImageMagick(Path("box.png"));
    EXPECT_EQ(shown.width, 640);
    EXPECT_EQ(shown.height, 400);

    EXPECT_TRUE(fs::is_empty(temp_.path())) << "the temporary file is gone";
    EXPECT_EQ(ReadScreen(Path("after.txt")), ReadScreen(Path("before.txt"))) << "the list comes back";
}

TEST_F(TempStoreTest, ThePictureIsShownWhenTheStoreHasRoom) {
    struct Case {
        const char* xms;
        const char* disk;
    };
    const Case cases[] = {
        {"VIZMOR_XMS_KB=0", "VIZMOR_DISK_FREE_KB=5"},      // 5120 bytes free hold the 5000
        {"VIZMOR_XMS_KB=65535", "VIZMOR_DISK_FREE_KB=0"},  // extended memory needs no disk
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.xms) + " " + c.disk);
        const auto run = test_support::RunVizmor(
            folder_.path(), "Down Enter @png=" + Path("shown.png") + " Esc Alt+Q",
            {c.xms, c.disk, "VIZTMP=" + temp_.path().string()});
        ASSERT_EQ(run.exit_code, 0) << run.errors;
        const RgbPicture shown = ReadWithImageMagick(Path("shown.png"));
        ASSERT_EQ(shown.width, 640);
        ASSERT_EQ(shown.height, 480);
        test_support::ExpectShownAt(shown, picture_, (640 - 100) / 2 & ~7, (480 - 50) / 2, test_support::ThroughDac);
        EXPECT_TRUE(fs::is_empty(temp_.path()));
    }
}

TEST_F(TempStoreTest, ThePictureGoesToExtendedMemoryOnlyWhenALargerBlockIsFree) {
    // 640 x 480 in 256 colours: 300 KB in the default mode, so a largest free block of
    // 300 KB is not enough and one of 301 KB is.
    test_support::WritePcx(folder_.path() / "BIG.PCX", 640, 480, "palette", [](int x, int y) {
        return std::array<uint8_t, 3>{uint8_t(x), uint8_t(y), 0};
    });
    struct Case {
        const char* xms;
        const char* store;
    };
    const Case cases[] = {
        {"VIZMOR_XMS_KB=300", "     Using disk for temporary storage!  "},
        {"VIZMOR_XMS_KB=301", " Using 300 Kb of XMS for temporary storage."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.xms);
        // The screen is written while the first lines load; Esc then breaks off.
        const auto run = test_support::RunVizmor(folder_.path(),
                                                 "Down Enter @wait=1 @text=" + Path("loading.txt") + " Esc Alt+Q",
                                                 {c.xms, "VIZTMP=" + temp_.path().string()});
        ASSERT_EQ(run.exit_code, 0) << run.errors;
        const std::vector<std::string> screen = ReadScreen(Path("loading.txt"));
        EXPECT_TRUE(ScreenShows(screen, c.store));
        EXPECT_TRUE(ScreenShows(screen, "      Reading BIG     .PCX: "));
        EXPECT_TRUE(fs::is_empty(temp_.path()));
    }
}

// A failed mode switch of one picture is not reported again for the next, which never
// reaches graphics: the disk-space box alone.
TEST_F(TempStoreTest, AnEarlierFailedModeSwitchIsNotReportedForAPictureThatNeverShows) {
    test_support::WritePcx(folder_.path() / "A.PCX", 37, 23, "palette", [](int x, int y) {
        return std::array<uint8_t, 3>{uint8_t(x * 6), uint8_t(y * 10), 0};
    });
    // 800 x 600 x 256 (one "+" from the default mode) cannot be set; A.PCX fits the small
    // disk, PICTURE.PCX does not.
    const auto run = test_support::RunVizmor(
        folder_.path(),
        "+ Down Enter @text=" + Path("first.txt") + " Enter - Down Enter @text=" + Path("second.txt") +
            " Enter @text=" + Path("after.txt") + " Alt+Q",
        {"VIZMOR_XMS_KB=0", "VIZMOR_DISK_FREE_KB=4", "VIZMOR_REFUSE_MODE=103", "VIZTMP=" + temp_.path().string()});
    ASSERT_EQ(run.exit_code, 0) << run.errors;
    EXPECT_TRUE(ScreenShows(ReadScreen(Path("first.txt")), "Could not open graphics"));
    const std::vector<std::string> second = ReadScreen(Path("second.txt"));
    EXPECT_TRUE(ScreenShows(second, "Not enough free space on disk"));
    EXPECT_FALSE(ScreenShows(second, "Could not open graphics"));
    EXPECT_FALSE(ScreenShows(ReadScreen(Path("after.txt")), "Could not open graphics"));
}

}  // namespace
