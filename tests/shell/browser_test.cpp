// The browser end to end on a headless machine: the list screen, moving, tagging, rename,
// delete, the drive prompt and the quit question, read back from the screens the key script
// writes.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "tests/shell/program_run.h"
#include "tests/support/test_machine.h"

namespace {

namespace fs = std::filesystem;
using test_support::ReadScreen;
using test_support::RunVizmor;

// A 256-colour PCX file of width x height pixels, all of colour 1.
std::string PcxBytes(uint16_t width, uint16_t height) {
    std::string bytes(128, '\0');
    auto put16 = [&](int at, uint16_t v) {
        bytes[at] = static_cast<char>(v & 0xFF);
        bytes[at + 1] = static_cast<char>(v >> 8);
    };
    bytes[0] = 10;  // manufacturer
    bytes[1] = 5;   // version
    bytes[2] = 1;   // run-length encoded
    bytes[3] = 8;   // bits per pixel
    put16(8, static_cast<uint16_t>(width - 1));
    put16(10, static_cast<uint16_t>(height - 1));
    bytes[65] = 1;  // planes
    const uint16_t line = static_cast<uint16_t>((width + 1) & ~1);
    put16(66, line);
    bytes += std::string(size_t{line} * height, '\x01');
    bytes += '\x0C';
    bytes += std::string(768, '\x3F');
    return bytes;
}

// A GIF header that says 320 x 200 with 256 colours.
std::string GifBytes() {
    std::string bytes = "GIF89a";
    bytes += std::string("\x40\x01\xC8\x00\xF7\x00\x00", 7);
    bytes += std::string(40, '\0');
    return bytes;
}

class BrowserTest : public ::testing::Test {
protected:
    void SetUp() override {
        fs::create_directory(folder_.path() / "PICS");
        folder_.Write("CAT.PCX", PcxBytes(100, 50));
        folder_.Write("DOG.PCX", PcxBytes(7, 3));
        folder_.Write("ART.ANS", std::string(3000, 'x'));
        folder_.Write("SKY.GIF", GifBytes());
    }

    // Runs the program with `keys`; screens named in the script go to the scratch folder.
    test_support::ProgramRun Run(const std::string& keys, const std::vector<std::string>& arguments = {}) {
        return RunVizmor(folder_.path(), keys, {"VIZTMP=" + temp_.path().string()}, arguments);
    }
    std::vector<std::string> Screen(const std::string& name) { return ReadScreen(folder_.path() / name); }
    std::string Path(const std::string& name) { return (folder_.path() / name).string(); }

    test_support::ScratchFolder folder_;
    test_support::ScratchFolder temp_;
};

// Screens are UTF-8; these compare whole cells by their text.
bool StartsWith(const std::string& line, const std::string& prefix) { return line.rfind(prefix, 0) == 0; }
bool Contains(const std::string& line, const std::string& text) { return line.find(text) != std::string::npos; }

// The attribute of a cell (1-based column) in an @attrs screen.
std::string Attribute(const std::vector<std::string>& attributes, int row, int column) {
    return attributes[row].substr(2 * (column - 1), 2);
}

TEST_F(BrowserTest, ListsDirectoriesThenFilesWithTheirHeaders) {
    const auto run = Run("@text=" + Path("list.txt") + " @attrs=" + Path("list.hex") + " Alt+Q");
    ASSERT_EQ(run.exit_code, 0) << run.errors;
    const std::vector<std::string> screen = Screen("list.txt");
    ASSERT_EQ(screen.size(), 25u);
    EXPECT_EQ(screen[0], "┌──────────────────────────────── VIZMOR 1.30 ─────────────────────────────────┐");
    // ".." and PICS first (their dates are today's), then the files sorted by padded name.
    EXPECT_TRUE(StartsWith(screen[1], "│  ..           <DIR>     ")) << screen[1];
    EXPECT_TRUE(StartsWith(screen[2], "│  PICS         <DIR>     ")) << screen[2];
    EXPECT_EQ(screen[3], "│  ART     .ANS    3 Kb   ANSI-FILE                                            │");
    EXPECT_EQ(screen[4], "│  CAT     .PCX    6 Kb   100x  50x256                                         │");
    EXPECT_EQ(screen[5], "│  DOG     .PCX    1 Kb     7x   3x256                                         │");
    EXPECT_EQ(screen[6], "│  SKY     .GIF    1 Kb   320x 200x256                                         │");
    EXPECT_EQ(screen[17], "│──────────────────────────────────────────────────────────────────────────────│");
    EXPECT_TRUE(StartsWith(screen[18], "│ PATH: ")) << screen[18];
    EXPECT_TRUE(Contains(screen[18], "   VIDEO MODE:  640 x  480 x 256 LOCK │")) << screen[18];
    EXPECT_EQ(screen[20], "│  F1 Help                 F6 Print                  F9   Rescan directory     │");
    EXPECT_EQ(screen[23], "│  F4 Color transformation                       <Space> Tag/untag file        │");

    // The cursor's directory entry is light green on green; the GIF is dimmed.
    const std::vector<std::string> attributes = Screen("list.hex");
    EXPECT_EQ(Attribute(attributes, 1, 4), "2A");
    EXPECT_EQ(Attribute(attributes, 2, 4), "1A");
    EXPECT_EQ(Attribute(attributes, 4, 4), "1E");
    EXPECT_EQ(Attribute(attributes, 6, 4), "17");
    EXPECT_EQ(Attribute(attributes, 18, 3), "1A");  // "PATH:"
}

TEST_F(BrowserTest, SpaceTagsFilesButNotDirectoriesAndAltTUTagAll) {
    const auto run = Run("Space Down Down Space @attrs=" + Path("one.hex") + " Alt+T @attrs=" +
                         Path("all.hex") + " Alt+U @attrs=" + Path("none.hex") + " Alt+Q");
    ASSERT_EQ(run.exit_code, 0) << run.errors;
    // Space on ".." neither tags nor moves; the tagged ART.ANS turns red and the cursor
    // moves on to CAT.PCX.
    EXPECT_EQ(Attribute(Screen("one.hex"), 3, 4), "14");
    EXPECT_EQ(Attribute(Screen("one.hex"), 4, 4), "2F");
    EXPECT_EQ(Attribute(Screen("all.hex"), 2, 4), "1A");  // directories are never tagged
    EXPECT_EQ(Attribute(Screen("all.hex"), 4, 4), "24");  // tagged and highlighted: red on green
    EXPECT_EQ(Attribute(Screen("all.hex"), 6, 4), "14");
    EXPECT_EQ(Attribute(Screen("none.hex"), 3, 4), "1E");
}

TEST_F(BrowserTest, MonochromeTaggedFilesShowAPlus) {
    const auto run = Run("Down Down Space @text=" + Path("mono.txt") + " @attrs=" + Path("mono.hex") +
                             " Alt+Q",
                         {"/mono"});
    ASSERT_EQ(run.exit_code, 0) << run.errors;
    EXPECT_TRUE(StartsWith(Screen("mono.txt")[3], "│ +ART     .ANS")) << Screen("mono.txt")[3];
    EXPECT_EQ(Attribute(Screen("mono.hex"), 3, 4), "07");
    EXPECT_EQ(Attribute(Screen("mono.hex"), 4, 4), "0F");  // the cursor: highlighted
}

TEST_F(BrowserTest, RenameKeepsTheExtensionAndRefusesSeparators) {
    const auto run = Run("Down Down Down Alt+R Backspace Backspace Backspace type:T.,/\\ Z Enter Alt+Q");
    ASSERT_EQ(run.exit_code, 0) << run.errors;
    EXPECT_FALSE(fs::exists(folder_.path() / "CAT.PCX"));
    EXPECT_TRUE(fs::exists(folder_.path() / "TZ.PCX"));
}

TEST_F(BrowserTest, DeleteAsksForOneFileOrForTheTaggedOnes) {
    auto run = Run("Down Down Down Alt+X @text=" + Path("ask.txt") + " y Alt+Q");
    ASSERT_EQ(run.exit_code, 0) << run.errors;
    EXPECT_TRUE(Contains(Screen("ask.txt")[10], " CAT     .PCX will be deleted? (y/n)")) << Screen("ask.txt")[10];
    EXPECT_FALSE(fs::exists(folder_.path() / "CAT.PCX"));

    run = Run("Down Down Space Space Alt+X @text=" + Path("many.txt") + " y Alt+Q");
    ASSERT_EQ(run.exit_code, 0) << run.errors;
    EXPECT_TRUE(Contains(Screen("many.txt")[10], " 2 files will be deleted? (y/n)")) << Screen("many.txt")[10];
    EXPECT_FALSE(fs::exists(folder_.path() / "ART.ANS"));
    EXPECT_FALSE(fs::exists(folder_.path() / "DOG.PCX"));
    EXPECT_TRUE(fs::exists(folder_.path() / "SKY.GIF"));
}

TEST_F(BrowserTest, DrivePromptChangesOnlyToMappedDrives) {
    test_support::ScratchFolder other;
    other.Write("ONLY.PCX", PcxBytes(8, 8));
    const std::string drives = "VIZMOR_DRIVES=C=" + folder_.path().string() + ";D=" + other.path().string();
    const auto run = RunVizmor(folder_.path(),
                               "F10 Esc F10 q @text=" + Path("q.txt") + " F10 d @text=" +
                                   Path("d.txt") + " Alt+Q",
                               {drives});
    ASSERT_EQ(run.exit_code, 0) << run.errors;
    EXPECT_TRUE(StartsWith(Screen("q.txt")[18], "│ PATH: C:\\   ")) << Screen("q.txt")[18];
    EXPECT_TRUE(StartsWith(Screen("d.txt")[18], "│ PATH: D:\\   ")) << Screen("d.txt")[18];
    EXPECT_TRUE(StartsWith(Screen("d.txt")[1], "│  ONLY    .PCX ")) << Screen("d.txt")[1];
}

TEST_F(BrowserTest, TwoListColumnsAndEnterChangesIntoAFolder) {
    // 20 more pictures: 26 entries, 16 in the left list column and 10 in the right.
    for (int i = 0; i < 20; ++i) folder_.Write("P" + std::to_string(10 + i) + ".PCX", PcxBytes(4, 4));
    folder_.Write("PICS/INSIDE.PCX", PcxBytes(4, 4));
    const auto run = Run("Right @attrs=" + Path("right.hex") + " @text=" + Path("right.txt") + " Right @attrs=" +
                         Path("stay.hex") + " Left Up @attrs=" + Path("up.hex") + " Down Down @attrs=" +
                         Path("down.hex") + " Left Up Enter @text=" + Path("pics.txt") + " Alt+Q");
    ASSERT_EQ(run.exit_code, 0) << run.errors;
    const std::vector<std::string> screen = Screen("right.txt");
    EXPECT_TRUE(Contains(screen[1], "│  ..           <DIR>     ")) << screen[1];
    EXPECT_TRUE(Contains(screen[1], "  P21     .PCX    1 Kb     4x   4x256  │")) << screen[1];
    EXPECT_TRUE(Contains(screen[10], "  SKY     .GIF    1 Kb   320x 200x256  │")) << screen[10];
    // Right moves from ".." to the entry beside it; with no right neighbour nothing moves.
    EXPECT_EQ(Attribute(Screen("right.hex"), 1, 43), "2F");
    EXPECT_EQ(Attribute(Screen("stay.hex"), 1, 43), "2F");
    // Left goes back to "..", Up on the first entry does nothing.
    EXPECT_EQ(Attribute(Screen("up.hex"), 1, 4), "2A");
    EXPECT_EQ(Attribute(Screen("down.hex"), 3, 4), "2F");
    // Enter on PICS changes into it: its own list, with ".." added.
    const std::vector<std::string> inside = Screen("pics.txt");
    EXPECT_TRUE(StartsWith(inside[1], "│  ..           <DIR>")) << inside[1];
    EXPECT_TRUE(StartsWith(inside[2], "│  INSIDE  .PCX")) << inside[2];
    EXPECT_TRUE(Contains(inside[18], "\\PICS")) << inside[18];
}

TEST_F(BrowserTest, QuitQuestionRescansUnlessAnsweredYes) {
    const auto run = Run("Esc @text=" + Path("quit.txt") + " n @text=" + Path("again.txt") +
                         " Down Esc y");
    ASSERT_EQ(run.exit_code, 0) << run.errors;
    EXPECT_TRUE(Contains(Screen("quit.txt")[10], " Ok to quit VIZMOR (y/n)")) << Screen("quit.txt")[10];
    // "n" closed the question and the list came back, scanned again.
    EXPECT_FALSE(Contains(Screen("again.txt")[10], "Ok to quit")) << Screen("again.txt")[10];
    EXPECT_TRUE(StartsWith(Screen("again.txt")[3], "│  ART     .ANS")) << Screen("again.txt")[3];
}

// A key that answers a question is used up by it: Alt+X, whose scan code is that of "-",
// must not step the video mode down afterwards.
TEST_F(BrowserTest, AKeyThatAnswersTheQuitQuestionHasNoFurtherEffect) {
    const auto run = Run("@text=" + Path("before.txt") + " Esc Alt+X @text=" + Path("after.txt") +
                         " Esc Down @text=" + Path("arrow.txt") + " Alt+Q");
    ASSERT_EQ(run.exit_code, 0) << run.errors;
    const std::string mode = Screen("before.txt")[18].substr(Screen("before.txt")[18].find("VIDEO MODE:"));
    EXPECT_TRUE(Contains(Screen("after.txt")[18], mode)) << Screen("after.txt")[18];
    EXPECT_FALSE(Contains(Screen("after.txt")[10], "Ok to quit")) << Screen("after.txt")[10];
    // Down answered "no" too, and the cursor stays on "..".
    EXPECT_EQ(Screen("arrow.txt")[1], Screen("before.txt")[1]);
}

TEST_F(BrowserTest, VideoMemoryAtTheLargestSettingStillGivesModes) {
    const auto run = RunVizmor(folder_.path(), "@text=" + Path("list.txt") + " Alt+I @text=" +
                                                   Path("info.txt") + " Esc Alt+Q",
                               {"VIZMOR_VRAM_KB=65536"});
    ASSERT_EQ(run.exit_code, 0) << run.errors;
    EXPECT_TRUE(Contains(Screen("list.txt")[18], "VIDEO MODE:  640 x  480 x 256")) << Screen("list.txt")[18];
    bool memory_shown = false;
    for (const std::string& line : Screen("info.txt")) {
        if (Contains(line, "Video memory")) {
            memory_shown = true;
            EXPECT_TRUE(Contains(line, "Video memory              : N/A")) << line;
        }
    }
    EXPECT_TRUE(memory_shown);
}

// Sparse files: no disk is used.
TEST_F(BrowserTest, FilesOf2GbAndMoreShowTheirSizeAndAreRefusedWithTheReason) {
    fs::resize_file(folder_.Write("BIG.PCX", PcxBytes(10, 10)), 3ull << 30);
    fs::resize_file(folder_.Write("HUGE.PCX", PcxBytes(10, 10)), 5ull << 30);
    const auto run = Run("@text=" + Path("list.txt") + " Down Down Down Enter @text=" + Path("box.txt") +
                         " Enter @text=" + Path("back.txt") + " Alt+Q");
    ASSERT_EQ(run.exit_code, 0) << run.errors;
    const std::vector<std::string> list = Screen("list.txt");
    EXPECT_TRUE(StartsWith(list[4], "│  BIG     .PCX 3145728 Kb    10x  10x256")) << list[4];
    // DOS knows no size beyond 4 GB - 1.
    EXPECT_TRUE(StartsWith(list[7], "│  HUGE    .PCX 4194304 Kb    10x  10x256")) << list[7];
    std::string box;
    for (const std::string& line : Screen("box.txt")) box += line + "\n";
    EXPECT_TRUE(Contains(box, " BIG.PCX: the file is 2 GB or ")) << box;
    EXPECT_TRUE(Contains(box, " larger, more than a picture ")) << box;
    EXPECT_TRUE(Contains(box, " can be read from ")) << box;
    EXPECT_EQ(Screen("back.txt")[4], list[4]) << "the browser goes on";
}

TEST_F(BrowserTest, RenameMakesCapitalsAndTakesTheCodePageLetter) {
    auto run = Run("Down Down Down Alt+R Backspace Backspace Backspace type:\u00C7at Enter @text=" +
                   Path("list.txt") + " Alt+Q");
    ASSERT_EQ(run.exit_code, 0) << run.errors;
    EXPECT_TRUE(fs::exists(folder_.path() / "\u00C7AT.PCX"));
    EXPECT_FALSE(fs::exists(folder_.path() / "CAT.PCX"));
    // Listed in its place by byte order: 80h after the ASCII letters.
    EXPECT_TRUE(StartsWith(Screen("list.txt")[6], "│  \u00C7AT     .PCX    6 Kb")) << Screen("list.txt")[6];

    run = Run("Down Down Down Alt+R Backspace Backspace Backspace type:cow Enter Alt+Q");
    ASSERT_EQ(run.exit_code, 0) << run.errors;
    EXPECT_TRUE(fs::exists(folder_.path() / "COW.PCX"));
    EXPECT_FALSE(fs::exists(folder_.path() / "cow.PCX"));
}

TEST_F(BrowserTest, AFailedRenameSaysWhy) {
    const auto run = Run("Down Down Down Alt+R Backspace Backspace Backspace type:dog Enter @text=" +
                         Path("box.txt") + " Enter Alt+Q");
    ASSERT_EQ(run.exit_code, 0) << run.errors;
    std::string box;
    for (const std::string& line : Screen("box.txt")) box += line + "\n";
    EXPECT_TRUE(Contains(box, " CAT.PCX cannot be renamed to ")) << box;
    EXPECT_TRUE(Contains(box, " dog.PCX: a file of that name ")) << box;
    EXPECT_TRUE(fs::exists(folder_.path() / "CAT.PCX"));
    EXPECT_EQ(folder_.Read("DOG.PCX"), PcxBytes(7, 3));
}

}  // namespace
