// Key scripts without @wait against the whole program: the script presses a key only when
// the program waits for one, so keys survive every place where the program empties the
// keyboard buffer before it reads, and a screen write sees the finished screen.

#include <gtest/gtest.h>

#include <array>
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
using test_support::RgbPicture;

std::string Joined(const std::vector<std::string>& screen) {
    std::string text;
    for (const std::string& row : screen) text += row + "\n";
    return text;
}

class PatientScriptTest : public ::testing::Test {
protected:
    // The list: "..", PICTURE.PCX, TILES.PCX, ZOO.PCX.
    void SetUp() override {
        picture_ = test_support::WritePcx(folder_.path() / "PICTURE.PCX", 64, 48, "palette", [](int x, int y) {
            return std::array<uint8_t, 3>{uint8_t(x * 4), uint8_t(y * 5), uint8_t((x / 8 + y / 8) % 2 * 255)};
        });
        for (const char* name : {"TILES.PCX", "ZOO.PCX"}) {
            test_support::WritePcx(folder_.path() / name, 8, 8, "palette", [](int x, int y) {
                return std::array<uint8_t, 3>{uint8_t(x * 30), uint8_t(y * 30), 0};
            });
        }
    }

    std::string Path(const std::string& name) const { return (folder_.path() / name).string(); }
    std::string Screen(const std::string& name) const { return Joined(ReadScreen(Path(name))); }

    test_support::ProgramRun Run(const std::string& keys, std::vector<std::string> environment = {}) {
        environment.push_back("VIZTMP=" + temp_.path().string());
        return test_support::RunVizmor(folder_.path(), keys, environment);
    }

    test_support::ScratchFolder folder_;
    test_support::ScratchFolder temp_;
    RgbPicture picture_;
};

// F7 turns the automatic mode choice on; Enter loads the picture and shows it in 320 x 200 x
// 256; the PNG is written once it is drawn and the viewer waits; Esc leaves it, and Alt+Q
// survives the browser's discard after the picture.
TEST_F(PatientScriptTest, APictureIsCapturedOnceItIsDrawn) {
    const auto run = Run("Down F7 Enter @png=" + Path("shown.png") + " Esc Alt+Q");
    ASSERT_EQ(run.exit_code, 0) << run.errors;
    EXPECT_EQ(run.errors, "");
    const RgbPicture frame = test_support::ReadWithImageMagick(Path("shown.png"));
    ASSERT_EQ(frame.width, 320);
    ASSERT_EQ(frame.height, 200);
    test_support::ExpectShownAt(frame, picture_, ((320 - 64) / 2) & ~7, (200 - 48) / 2, test_support::ThroughDac);
}

// Two files tagged, then the quit question, which empties the buffer before it reads its
// answer: "n" is still to come, and Alt+Q after it ends the run.
TEST_F(PatientScriptTest, TheQuitQuestionGetsItsAnswer) {
    const auto run = Run("Down Space Down Space Esc n Alt+Q");
    ASSERT_EQ(run.exit_code, 0) << run.errors;
    EXPECT_EQ(run.errors, "");

    // The same keys, with the screens written on the way.
    const auto seen = Run("Down Space Down Space @attrs=" + Path("tagged.hex") + " Esc @text=" + Path("quit.txt") +
                          " n @text=" + Path("list.txt") + " Alt+Q");
    ASSERT_EQ(seen.exit_code, 0) << seen.errors;
    const std::vector<std::string> tagged = ReadScreen(Path("tagged.hex"));
    ASSERT_GT(tagged.size(), 4u);
    EXPECT_EQ(tagged[2].substr(6, 2), "14");  // PICTURE.PCX: tagged
    EXPECT_EQ(tagged[4].substr(6, 2), "24");  // ZOO.PCX: tagged, under the cursor
    EXPECT_NE(Screen("quit.txt").find("Ok to quit VIZMOR (y/n)"), std::string::npos) << Screen("quit.txt");
    const std::string list = Screen("list.txt");
    EXPECT_EQ(list.find("Ok to quit"), std::string::npos) << list;
    EXPECT_NE(list.find("ZOO     .PCX"), std::string::npos) << list;
}

TEST_F(PatientScriptTest, TheHelpScreenIsCapturedAndClosed) {
    const auto run = Run("F1 @text=" + Path("help.txt") + " Esc Alt+Q");
    ASSERT_EQ(run.exit_code, 0) << run.errors;
    const std::string help = Screen("help.txt");
    EXPECT_NE(help.find(" F1 "), std::string::npos) << help;
    EXPECT_NE(help.find("ESC or ALT+Q Quits VIZMOR"), std::string::npos) << help;
}

// Places where the program throws away waiting keys and then reads: the box or question is
// captured, answered, and the help screen afterwards shows that the next key survived.
TEST_F(PatientScriptTest, KeysSurviveEveryDiscardBeforeARead) {
    struct Case {
        const char* name;
        const char* keys;      // up to the box and its answer; "@box" stands for its capture
        const char* box;       // what the capture shows; empty: no capture
        std::vector<std::string> environment;
    };
    const Case cases[] = {
        {"quit question", "Esc @box n", "Ok to quit VIZMOR (y/n)", {}},
        {"help screen", "F1 @box Enter", "ESC or ALT+Q Quits VIZMOR", {}},
        {"picture", "Down Enter Esc", "", {}},
        {"picture with Enter", "Down Enter Enter", "", {}},
        {"graphics failure box", "+ Down Enter @box Enter", "Press <Enter>", {"VIZMOR_REFUSE_MODE=103"}},
        {"disk space box", "Down Enter @box Enter", "Not enough free space on disk",
         {"VIZMOR_XMS_KB=0", "VIZMOR_DISK_FREE_KB=1"}},
        {"system information", "Alt+I @box Esc", "System CPU", {}},
        {"slide show refusal", "F8 @box Space", "Press any key", {}},
        {"delete question", "Down Alt+X @box n", "will be deleted? (y/n)", {}},
        {"drive prompt", "F10 @box Esc", "Enter Drive (A..Z)", {}},
        {"video mode menu", "F2 @box Esc", "Choose videomode", {}},
        {"tag", "Down Space", "", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        fs::remove(Path("box.txt"));
        fs::remove(Path("help.txt"));
        std::string keys = c.keys;
        if (const std::size_t at = keys.find("@box"); at != std::string::npos) {
            keys.replace(at, 4, "@text=" + Path("box.txt"));
        }
        const auto run = Run(keys + " F1 @text=" + Path("help.txt") + " Esc Alt+Q", c.environment);
        ASSERT_EQ(run.exit_code, 0) << run.errors;
        if (*c.box != '\0') {
            EXPECT_NE(Screen("box.txt").find(c.box), std::string::npos) << Screen("box.txt");
        }
        EXPECT_NE(Screen("help.txt").find("ESC or ALT+Q Quits VIZMOR"), std::string::npos) << Screen("help.txt");
        EXPECT_TRUE(fs::is_empty(temp_.path()));
    }
}

// @wait still puts a key into the middle of work: Esc after a few lines breaks off loading,
// and the list comes back.
TEST_F(PatientScriptTest, WaitPressesEscWhileAPictureLoads) {
    const auto run = Run("Down Enter @wait=5 @text=" + Path("loading.txt") + " Esc @text=" + Path("list.txt") +
                         " Alt+Q", {"VIZMOR_XMS_KB=0"});
    ASSERT_EQ(run.exit_code, 0) << run.errors;
    EXPECT_NE(Screen("loading.txt").find("Reading PICTURE .PCX: "), std::string::npos) << Screen("loading.txt");
    EXPECT_EQ(Screen("list.txt").find("Reading"), std::string::npos) << Screen("list.txt");
    EXPECT_TRUE(fs::is_empty(temp_.path()));
}

// When the script is used up and the program waits for a key, the run ends.
TEST_F(PatientScriptTest, AUsedUpScriptEndsTheRunWhereTheProgramWaits) {
    for (const char* keys : {"", "Down", "Esc", "Alt+I"}) {
        SCOPED_TRACE(keys);
        const auto run = Run(keys);
        EXPECT_EQ(run.exit_code, 3);
        EXPECT_NE(run.errors.find("key script used up"), std::string::npos) << run.errors;
    }
}

}  // namespace
