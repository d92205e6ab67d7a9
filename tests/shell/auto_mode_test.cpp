// The mode a picture is shown in: AutoChooseMode's pick from the adapter's mode list, the
// automatic choice per picture with /AUTO or F7, and the user's own mode kept with LOCK.

#include <gtest/gtest.h>

#include <array>
#include <filesystem>
#include <string>
#include <vector>

#include "catalogue/file_catalogue.h"
#include "shell/browser.h"
#include "svga/svga_driver.h"
#include "tests/shell/pcx_pictures.h"
#include "tests/shell/program_run.h"
#include "tests/support/rgb_picture.h"
#include "tests/support/test_machine.h"
#include "textui/global_settings.h"
#include "viewer/video_modes.h"

namespace {

namespace fs = std::filesystem;
using test_support::ReadScreen;
using test_support::ReadWithImageMagick;
using test_support::RgbPicture;

// A picture as the catalogue lists it, and the mode AutoChooseMode should pick for it.
struct ModeCase {
    uint16_t width;
    uint16_t height;
    uint16_t depth;
    uint8_t mode;
};

// AutoChooseMode against the mode list of the machine's adapter, as the start-up builds it.
void ExpectChosenModes(std::initializer_list<ModeCase> cases) {
    DriverInit();
    GlobalSettings.GraphicsUsable = true;
    GlobalSettings.AdapterMemoryKb = GetVideoMemoryKb();
    BuildVideoModeList();
    std::array<FileEntry, 1> entries{};
    FileCatalogue.Entries = entries.data();
    FileCatalogue.Count = 1;
    for (const ModeCase& c : cases) {
        SCOPED_TRACE(testing::Message() << c.width << " x " << c.height << " x " << c.depth);
        entries[0] = FileEntry{};
        entries[0].Kind = kPcxKind;
        entries[0].Width = c.width;
        entries[0].Height = c.height;
        entries[0].Depth = c.depth;
        EXPECT_EQ(AutoChooseMode(0), c.mode);
    }
    FileCatalogue.Entries = nullptr;
    FileCatalogue.Count = 0;
}

TEST(AutoChooseModeTest, PicksTheSmallestModeOfThePicturesDepthThatHoldsIt) {
    test_support::TestMachine pc;
    // The default adapter's list: 1-6 are 16 colours (320x200, 640x350, 640x480, 800x600,
    // 1024x768, 1280x1024), 7-12 256 colours (320x200, 640x400, then as above), 13-16 32k,
    // 17-20 64k and 21-24 16M colours (640x480 up to 1280x1024).
    ExpectChosenModes({
        {100, 100, 1, 1},     // black and white gets a 16-colour mode
        {640, 351, 1, 3},     // 640 x 350 is one line too low
        {320, 200, 4, 1},
        {641, 480, 4, 4},     // one column too wide for 640 x 480
        {2000, 10, 4, 6},     // wider than any: the largest of its depth
        {320, 200, 8, 7},     // exactly the size of the smallest
        {321, 200, 8, 8},
        {640, 401, 8, 9},
        {1280, 1024, 8, 12},
        {1281, 1024, 8, 12},
        {41, 30, 24, 21},
        {1024, 768, 24, 23},
        {4000, 4000, 24, 24},
    });
    EXPECT_EQ(VideoModeCount, 24);
}

TEST(AutoChooseModeTest, WithoutAModeOfThePicturesDepthTheDeepestShallowerOneIsUsed) {
    test_support::TestMachine pc([](machine::Settings& settings) { settings.adapter = "ega"; });
    // Only 320 x 200 and 640 x 350 in 16 colours.
    ExpectChosenModes({
        {100, 100, 8, 1},
        {640, 350, 8, 2},
        {800, 600, 24, 2},
        {10, 10, 24, 1},
    });
    EXPECT_EQ(VideoModeCount, 2);
}

// Eight pure colours in bands: exact in every mode depth, so shown pixels compare directly.
std::array<uint8_t, 3> Bands(int x, int y) {
    const int colour = (x / 10 + y / 10) % 8;
    return {uint8_t(colour & 1 ? 255 : 0), uint8_t(colour & 2 ? 255 : 0), uint8_t(colour & 4 ? 255 : 0)};
}

class AutoModeTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Listed after "..": DEEP (true colour) on row 2, FLAT (256 colours) on row 3.
        deep_ = test_support::WritePcx(folder_.path() / "DEEP.PCX", 100, 60, "truecolor", Bands);
        flat_ = test_support::WritePcx(folder_.path() / "FLAT.PCX", 100, 60, "palette", Bands);
    }

    test_support::ProgramRun Run(const std::string& keys, const std::vector<std::string>& arguments = {}) {
        return test_support::RunVizmor(folder_.path(), keys, {"VIZTMP=" + temp_.path().string()}, arguments);
    }
    std::string Path(const std::string& name) const { return (folder_.path() / name).string(); }
    // Opens the entry the cursor is on and keeps what the monitor shows in `name`.
    std::string View(const std::string& name) const {
        return "Enter @png=" + Path(name) + " Esc ";
    }
    // The video-mode status on the status row, after "VIDEO MODE:" ("  640 x  480 x 32k LOCK").
    std::string Status(const std::string& name) const {
        const std::vector<std::string> screen = ReadScreen(Path(name));
        EXPECT_EQ(screen.size(), 25u);
        if (screen.size() < 25) return {};
        const std::string& row = screen[18];
        const std::size_t at = row.find("VIDEO MODE:");
        const std::size_t end = row.rfind(" │");
        if (at == std::string::npos || end == std::string::npos || end < at) return row;
        return row.substr(at + 11, end - at - 11);
    }
    // Expects `picture` centred in a mode of `width` x `height`, as the viewer places it.
    void ExpectShownIn(const std::string& name, const RgbPicture& picture, int width, int height) {
        SCOPED_TRACE(name);
        const RgbPicture shown = ReadWithImageMagick(Path(name));
        ASSERT_EQ(shown.width, width);
        ASSERT_EQ(shown.height, height);
        test_support::ExpectShownAt(shown, picture, ((width - picture.width) / 2) & ~7, (height - picture.height) / 2);
    }

    test_support::ScratchFolder folder_;
    test_support::ScratchFolder temp_;
    RgbPicture deep_;
    RgbPicture flat_;
};

TEST_F(AutoModeTest, LockKeepsTheUsersModeButA256ColourPictureNeverGoesDeeper) {
    // F2, four steps down from 640 x 480 x 256 to 640 x 480 x 32k.
    const auto run = Run("F2 Down Down Down Down Enter @text=" + Path("chosen.txt") + " Down Down " +
                         View("flat.png") + "@text=" + Path("after_flat.txt") + " Up " + View("deep.png") +
                         "@text=" + Path("after_deep.txt") + " Alt+Q");
    ASSERT_EQ(run.exit_code, 0) << run.errors;
    EXPECT_EQ(Status("chosen.txt"), "  640 x  480 x 32k LOCK");
    // The 256-colour picture in the mode AutoChooseMode picks, the true-colour one in the
    // user's mode; the user's choice is back on the status row after each.
    ExpectShownIn("flat.png", flat_, 320, 200);
    EXPECT_EQ(Status("after_flat.txt"), "  640 x  480 x 32k LOCK");
    ExpectShownIn("deep.png", deep_, 640, 480);
    EXPECT_EQ(Status("after_deep.txt"), "  640 x  480 x 32k LOCK");
}

TEST_F(AutoModeTest, AutoPicksAModePerPictureUntilF7LocksTheUsersModeAgain) {
    const auto run = Run("@text=" + Path("auto.txt") + " Down " + View("deep.png") + "Down " + View("flat.png") +
                             "@text=" + Path("after.txt") + " F7 @text=" + Path("lock.txt") + " " +
                             View("locked.png") + "Alt+Q",
                         {"/AUTO"});
    ASSERT_EQ(run.exit_code, 0) << run.errors;
    EXPECT_EQ(Status("auto.txt"), "  640 x  480 x 256 AUTO");
    ExpectShownIn("deep.png", deep_, 640, 480);  // 640 x 480 x 16M, the smallest true-colour mode
    ExpectShownIn("flat.png", flat_, 320, 200);
    EXPECT_EQ(Status("after.txt"), "  640 x  480 x 256 AUTO");
    EXPECT_EQ(Status("lock.txt"), "  640 x  480 x 256 LOCK");
    ExpectShownIn("locked.png", flat_, 640, 480);
}

}  // namespace
