// F3 end to end on a headless machine: the format menu, the batch over the tagged files, the
// progress line, Esc at every stage, files that are skipped, and failures (a full disk, a
// source cut short, a source that vanished) that end the batch with a box and leave no
// partial file.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "catalogue/file_catalogue.h"
#include "convert/convert_menu.h"
#include "tests/convert/bmp_tga_pictures.h"
#include "tests/jobs/job_machine.h"
#include "tests/shell/program_run.h"
#include "tests/support/test_machine.h"

namespace {

namespace fs = std::filesystem;
using convert_test::PcxShape;
using convert_test::ReadBytes;
using test_support::ReadScreen;
using test_support::RunVizmor;

constexpr const char* kChooseBmp = "Enter";
constexpr const char* kChooseEps = "Down Enter";
constexpr const char* kChooseTga = "Down Down Down Enter";

bool ScreenShows(const std::vector<std::string>& screen, const std::string& text) {
    for (const std::string& row : screen) {
        if (row.find(text) != std::string::npos) return true;
    }
    return false;
}

// The names in a folder, sorted.
std::vector<std::string> Listing(const fs::path& folder) {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder)) names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

// A GIF header that says 320 x 200 with 256 colours.
std::string GifBytes() { return std::string("GIF89a\x40\x01\xC8\x00\xF7\x00\x00", 13) + std::string(40, '\0'); }

class ConvertBatchTest : public ::testing::Test {
protected:
    fs::path Path(const std::string& name) const { return folder_.path() / name; }
    std::string Screen(const std::string& name) const { return "@text=" + (screens_.path() / name).string(); }
    std::vector<std::string> Read(const std::string& name) const { return ReadScreen(screens_.path() / name); }

    void WritePcx(const std::string& name, const PcxShape& shape) { convert_test::WritePcx(Path(name), shape); }

    test_support::ProgramRun Run(const std::string& keys, const std::vector<std::string>& environment = {}) {
        auto run = RunVizmor(folder_.path(), keys, environment);
        EXPECT_EQ(run.exit_code, 0) << run.errors;
        return run;
    }

    test_support::ScratchFolder folder_;
    test_support::ScratchFolder screens_;
};

TEST_F(ConvertBatchTest, EveryTaggedPcxFileIsConvertedAndOtherFilesAreSkipped) {
    // A.PCX is held as "A       .PCX" and becomes A.TGA: the blanks are not part of the name.
    WritePcx("A.PCX", {8, 5, 3, 0});
    folder_.Write("B.GIF", GifBytes());
    WritePcx("CAT.PCX", {24, 7, 2, 0});
    folder_.Write("D.ANS", "\x1b[1mx");
    Run(std::string("Alt+T F3 ") + kChooseTga + " " + Screen("after.txt") + " Alt+Q");
    EXPECT_EQ(Listing(folder_.path()),
              (std::vector<std::string>{"A.PCX", "A.TGA", "B.GIF", "CAT.PCX", "CAT.TGA", "D.ANS"}));
    EXPECT_TRUE(ScreenShows(Read("after.txt"), "CAT     .TGA")) << "the list is scanned again";
}

// Every item of the menu through the whole frame, for every kind it writes: the files read back
// as their sources (the format code has its own tables of widths and readers; this is the
// path a user takes). EPS is rendered by Ghostscript only for its size: its gray levels are
// checked with the format code.
TEST_F(ConvertBatchTest, EveryFormatOfTheMenuWritesEveryKindThatReadsBackAsItsSource) {
    const std::vector<std::pair<std::string, PcxShape>> sources = {
        {"K1", {1, 9, 3, 1}}, {"K4", {4, 9, 3, 1}}, {"K8", {8, 9, 3, 1}}, {"K24", {24, 9, 3, 1}}};
    std::vector<test_support::RgbPicture> pictures;
    for (const auto& [name, shape] : sources) pictures.push_back(convert_test::WritePcx(Path(name + ".PCX"), shape));
    struct Item {
        const char* extension;
        const char* keys;
        bool true_colour;
    };
    const Item items[] = {{"BMP", "Enter", true},          {"EPS", "Down Enter Enter", true},
                          {"LBM", "Down Down Enter", true}, {"TGA", "Down Down Down Enter", true},
                          {"TIF", "Down Down Down Down Enter", true},
                          {"WPG", "Down Down Down Down Down Enter", false}};
    for (const Item& item : items) Run(std::string("Alt+T F3 ") + item.keys + " Alt+Q");
    for (std::size_t i = 0; i < sources.size(); ++i) {
        const std::string& name = sources[i].first;
        SCOPED_TRACE(name);
        for (const Item& item : items) {
            const fs::path target = Path(name + "." + item.extension);
            if (!item.true_colour && sources[i].second.kind == 24) {
                EXPECT_FALSE(fs::exists(target)) << "skipped without a message";
                continue;
            }
            ASSERT_TRUE(fs::exists(target)) << target;
            const std::string extension = item.extension;
            if (extension == "EPS") {
                const fs::path page = screens_.path() / (name + ".pgm");
                test_support::RunCommand("gs -q -dSAFER -dBATCH -dNOPAUSE -dEPSCrop -r72 -sDEVICE=pgmraw -sOutputFile=" +
                                         page.string() + " " + target.string());
                const test_support::RgbPicture shown = test_support::ReadWithPillow(page);
                EXPECT_EQ(shown.width, 9);
                EXPECT_EQ(shown.height, 3);
                continue;
            }
            const test_support::RgbPicture shown = extension == "LBM" || extension == "WPG"
                                                       ? test_support::ReadWithImageMagick(target)
                                                       : test_support::ReadWithPillow(target);
            EXPECT_EQ(shown.width, pictures[i].width) << extension;
            EXPECT_EQ(shown.height, pictures[i].height) << extension;
            EXPECT_TRUE(shown.rgb == pictures[i].rgb) << extension << " differs from its source";
        }
    }
}

// The scripts the README gives for converting a whole folder without a terminal. The
// pictures are tall enough that the bar stays empty for their first rows, where the job
// must still be seen working, so that the script keeps its last key for the list.
TEST_F(ConvertBatchTest, TheReadmeScriptsConvertAWholeFolder) {
    WritePcx("A.PCX", {24, 50, 300, 0});
    WritePcx("B.PCX", {1, 70, 200, 0});
    folder_.Write("C.GIF", GifBytes());
    const std::string bmp = "Alt+T F3 Enter Alt+Q";
    const std::string tga = "Alt+T F3 Down Down Down Enter Alt+Q";
    Run(bmp);
    Run(tga);
    EXPECT_EQ(Listing(folder_.path()),
              (std::vector<std::string>{"A.BMP", "A.PCX", "A.TGA", "B.BMP", "B.PCX", "B.TGA", "C.GIF"}));
}

TEST_F(ConvertBatchTest, F3WithNothingTaggedConvertsTheCurrentPcxFileOnly) {
    WritePcx("A.PCX", {8, 5, 3, 0});
    WritePcx("B.PCX", {8, 5, 3, 0});
    folder_.Write("C.GIF", GifBytes());
    // On the GIF F3 does nothing (no menu opens: Alt+Q would not end the program there).
    Run("Down Down Down F3 Alt+Q");
    EXPECT_EQ(Listing(folder_.path()), (std::vector<std::string>{"A.PCX", "B.PCX", "C.GIF"}));
    Run(std::string("Down F3 ") + kChooseBmp + " Alt+Q");
    EXPECT_EQ(Listing(folder_.path()), (std::vector<std::string>{"A.BMP", "A.PCX", "B.PCX", "C.GIF"}));
}

TEST_F(ConvertBatchTest, EscInTheMenuOrInTheEpsSettingsWritesNothing) {
    WritePcx("A.PCX", {8, 5, 3, 0});
    Run("Alt+T F3 " + Screen("menu.txt") + " Esc " + Screen("after.txt") + " Alt+Q");
    EXPECT_EQ(Listing(folder_.path()), (std::vector<std::string>{"A.PCX"}));
    const std::vector<std::string> menu = Read("menu.txt");
    for (const char* item : {" BMP (Windows 3)        ", " EPS (Postscript)       ", " LBM (Amiga IFF/ILBM)   ",
                             " TGA (Truevision Targa) ", " TIF (TIFF)             ", " WPG (WordPerfect)      "}) {
        EXPECT_TRUE(ScreenShows(menu, item)) << item;
    }
    EXPECT_TRUE(ScreenShows(menu, " Convert to: "));
    EXPECT_FALSE(ScreenShows(Read("after.txt"), " Convert to: ")) << "the menu closed";

    Run(std::string("Alt+T F3 ") + kChooseEps + " " + Screen("eps.txt") + " Esc Alt+Q");
    EXPECT_EQ(Listing(folder_.path()), (std::vector<std::string>{"A.PCX"}));
    const std::vector<std::string> eps = Read("eps.txt");
    EXPECT_TRUE(ScreenShows(eps, " Convert to EPS        "));
    // Values two columns after the items; the size one column earlier, four digits wide.
    EXPECT_TRUE(ScreenShows(eps, " Set GAMMA (20-500)    " "  100"));
    EXPECT_TRUE(ScreenShows(eps, " Set SIZE (20-1000)    " "  100"));
    EXPECT_TRUE(ScreenShows(eps, " Orientation           " "  Portrait "));
}

// Esc while the third of five files is converted: the first two stay, the third is erased,
// the fourth and fifth are not touched; the sources are never written.
TEST_F(ConvertBatchTest, EscInTheThirdOfFiveFilesKeepsTheFirstTwoOnly) {
    struct Case {
        const char* choice;
        const char* extension;
        // Looks for a key after the one that started the batch, before Esc comes: one a row
        // (twice for BMP, in two passes), so Esc comes at the fifth row of the third file.
        int looks_to_esc;
        const char* label;
    };
    const Case cases[] = {
        {kChooseTga, "TGA", 24, " Converting P3      .PCX to P3      .TGA: \u2588\u2588\u2588\u2588\u2588....."},
        {kChooseBmp, "BMP", 54,
         " Converting P3      .PCX to P3      .BMP :\u2588\u2588\u2588\u2588\u2588\u2588\u2588\u258C.."},
    };
    for (int i = 1; i <= 5; ++i) WritePcx("P" + std::to_string(i) + ".PCX", {8, 20, 10, 0});
    std::vector<std::vector<uint8_t>> sources;
    for (int i = 1; i <= 5; ++i) sources.push_back(ReadBytes(Path("P" + std::to_string(i) + ".PCX")));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.extension);
        Run(std::string("Alt+T F3 ") + c.choice + " @wait=" + std::to_string(c.looks_to_esc) + " " +
            Screen("third.txt") + " Esc Alt+Q");
        EXPECT_TRUE(ScreenShows(Read("third.txt"), c.label)) << "Esc comes in the middle of the third file";
        const std::string e = c.extension;
        std::vector<std::string> expected = {"P1." + e, "P1.PCX", "P2." + e, "P2.PCX", "P3.PCX", "P4.PCX", "P5.PCX"};
        std::sort(expected.begin(), expected.end());
        EXPECT_EQ(Listing(folder_.path()), expected);
        for (int i = 1; i <= 5; ++i) EXPECT_EQ(ReadBytes(Path("P" + std::to_string(i) + ".PCX")), sources[i - 1]);
        fs::remove(Path("P1." + e));
        fs::remove(Path("P2." + e));
    }
}

// The progress line after each row: the label, then n = (row x 100 div height) div 5 half
// cells; BMP fills five cells in each of its passes.
TEST_F(ConvertBatchTest, TheBarAfterEachRow) {
    const std::string full = "\u2588";
    const std::string half = "\u258C";
    auto bar = [&](int fulls, bool with_half) {
        std::string cells;
        for (int i = 0; i < fulls; ++i) cells += full;
        if (with_half) cells += half;
        return cells + std::string(10 - fulls - (with_half ? 1 : 0), '.');
    };
    struct Case {
        uint16_t height;
        const char* choice;
        std::string label;
        std::vector<std::string> bars;  // after each look for a key
    };
    const std::string tga = " Converting P       .PCX to P       .TGA: ";
    const std::string bmp = " Converting P       .PCX to P       .BMP :";
    const Case cases[] = {
        {1, kChooseTga, tga, {bar(10, false)}},
        {3, kChooseTga, tga, {bar(3, false), bar(6, true), bar(10, false)}},
        {1, kChooseBmp, bmp, {bar(5, false), bar(10, false)}},
        {3, kChooseBmp, bmp, {bar(1, true), bar(3, false), bar(5, false), bar(6, true), bar(8, false), bar(10, false)}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label + std::to_string(c.height) + " rows");
        WritePcx("P.PCX", {4, 9, c.height, 0});
        // At each look for a key (@wait=0: now, while the job works) the screen is written
        // and a key that is not Esc pressed, which the job reads and goes on.
        std::string keys = std::string("Alt+T F3 ") + c.choice;
        for (std::size_t i = 0; i < c.bars.size(); ++i) keys += " @wait=0 " + Screen("bar" + std::to_string(i)) + " x";
        Run(keys + " Alt+Q");
        for (std::size_t i = 0; i < c.bars.size(); ++i) {
            const std::vector<std::string> screen = Read("bar" + std::to_string(i));
            ASSERT_EQ(screen.size(), 25u);
            EXPECT_NE(screen[9].find(c.label + c.bars[i]), std::string::npos) << "after look " << i + 1 << ":\n"
                                                                                << screen[9];
        }
        EXPECT_TRUE(fs::exists(Path(std::string("P.") + (c.choice == kChooseBmp ? "BMP" : "TGA"))));
        for (const auto& entry : fs::directory_iterator(folder_.path())) {
            if (entry.path().filename() != "P.PCX") fs::remove(entry.path());
        }
    }
}

// A failure ends the batch with a box naming the file and the cause; the partial target and
// the temporary file are gone, the files after it are not converted.
TEST_F(ConvertBatchTest, AFullDiskStopsTheBatchWithABoxAndNoPartialFile) {
    test_support::ScratchFolder temp;
    struct Case {
        const char* choice;
        const char* xms;
        std::vector<std::string> box;
    };
    const Case cases[] = {
        {kChooseBmp, "VIZMOR_XMS_KB=1024", {" Writing A.BMP: disk full"}},
        {kChooseBmp, "VIZMOR_XMS_KB=0", {" Writing the temporary file", "disk full"}},
        {kChooseTga, "VIZMOR_XMS_KB=0", {" Writing A.TGA: disk full"}},
    };
    WritePcx("A.PCX", {24, 100, 30, 0});  // about 9 KB of pixels
    WritePcx("B.PCX", {1, 8, 2, 0});      // small enough for any disk
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.choice) + " " + c.xms);
        Run(std::string("Alt+T F3 ") + c.choice + " " + Screen("box.txt") + " Enter " + Screen("after.txt") +
                " Alt+Q",
            {c.xms, "VIZMOR_DISK_FREE_KB=4", "VIZTMP=" + temp.path().string()});
        const std::vector<std::string> box = Read("box.txt");
        EXPECT_TRUE(ScreenShows(box, " Error: "));
        for (const std::string& line : c.box) EXPECT_TRUE(ScreenShows(box, line)) << line;
        EXPECT_FALSE(ScreenShows(Read("after.txt"), " Error: ")) << "Enter closes the box";
        EXPECT_EQ(Listing(folder_.path()), (std::vector<std::string>{"A.PCX", "B.PCX"}));
        EXPECT_TRUE(fs::is_empty(temp.path()));
    }
}

TEST_F(ConvertBatchTest, ASourceCutShortStopsTheBatchWithABox) {
    WritePcx("A.PCX", {8, 30, 20, 0});
    WritePcx("B.PCX", {8, 5, 3, 0});
    fs::resize_file(Path("A.PCX"), 300);  // the palette at the end is gone
    const std::vector<uint8_t> source = ReadBytes(Path("A.PCX"));
    Run(std::string("Alt+T F3 ") + kChooseTga + " " + Screen("box.txt") + " Enter Alt+Q");
    const std::vector<std::string> box = Read("box.txt");
    for (const char* line : {" Reading the palette of A.PCX", "(the file ends too soon): read"}) {
        EXPECT_TRUE(ScreenShows(box, line)) << line;
    }
    EXPECT_EQ(Listing(folder_.path()), (std::vector<std::string>{"A.PCX", "B.PCX"}));
    EXPECT_EQ(ReadBytes(Path("A.PCX")), source);
}

// A tagged file that is gone by the time the batch reaches it is skipped like any file that
// is not a PCX file; the batch goes on.
TEST_F(ConvertBatchTest, ASourceThatVanishedIsSkipped) {
    for (const char* name : {"A.PCX", "B.PCX", "C.PCX"}) WritePcx(name, {1, 9, 2, 0});
    job_test::JobMachine machine(folder_.path(), [](machine::Settings& s) { s.keys = kChooseBmp; });
    ASSERT_TRUE(AllocateCatalogue());
    FileCatalogue.Count = 3;
    for (uint16_t i = 0; i < 3; ++i) {
        FileEntry& entry = FileCatalogue.Entries[i];
        entry.Kind = kPcxKind;
        entry.Name.assign(std::string(1, static_cast<char>('A' + i)) + "       .PCX");
        entry.Tagged = 1;
    }
    fs::remove(Path("B.PCX"));
    // A box would wait for Enter, which the script does not have.
    EXPECT_NO_THROW(ConvertTaggedFiles());
    EXPECT_EQ(Listing(folder_.path()), (std::vector<std::string>{"A.BMP", "A.PCX", "C.BMP", "C.PCX"}));
}

}  // namespace
