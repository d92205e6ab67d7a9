// The tone settings dialog driven by scripted keys: the values it shows and keeps, the
// ranges of its number fields, and the zeros that tell its callers it was cancelled.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "colour/tone_settings_dialog.h"
#include "pcx/codec_tables.h"
#include "pcx/pcx_header.h"
#include "tests/support/test_machine.h"
#include "tests/textui/text_screen_fixture.h"
#include "textui/global_settings.h"
#include "textui/window_table.h"

namespace {

class ToneSettingsDialogTest : public TextScreenTest {
protected:
    ToneSettingsDialogTest() {
        BuildWindowTable();
        GlobalSettings = {};
    }

    // Runs the dialog with `keys` and answers the settings it leaves.
    struct Settings {
        uint16_t gamma, contrast, size;
        bool invert, landscape;
        uint8_t dither;
        uint16_t expand;
        bool operator==(const Settings&) const = default;
    };
    Settings Run(const std::string& keys, bool full) {
        PressKeys(keys);
        DitherType = 1;
        ExpandFactor = 2;
        ToneSettingsDialog(" Convert to EPS        ", full);
        EXPECT_FALSE(KeysLeft()) << keys;
        return {GlobalSettings.Gamma, GlobalSettings.Contrast, GlobalSettings.EpsSize, GlobalSettings.InvertOutput,
                GlobalSettings.EpsLandscape, DitherType, ExpandFactor};
    }
};

TEST_F(ToneSettingsDialogTest, ChoicesAndTheirRanges) {
    struct Case {
        const char* keys;
        Settings settings;
    };
    const Case cases[] = {
        {"Enter", {100, 100, 100, false, false, 1, 2}},
        {"Down Enter type:250 Enter Up Enter", {250, 100, 100, false, false, 1, 2}},
        // 19 and 501 are asked for again at once; 20 and 500 are taken.
        {"Down Enter type:19 Enter type:501 Enter type:20 Enter Up Enter", {20, 100, 100, false, false, 1, 2}},
        {"Down Enter type:500 Enter Up Enter", {500, 100, 100, false, false, 1, 2}},
        {"Down Enter type:30 Esc Up Enter", {100, 100, 100, false, false, 1, 2}},  // Esc keeps the value
        {"Down Down Enter type:49 Enter type:1000 Enter Up Up Enter", {100, 1000, 100, false, false, 1, 2}},
        {"Down Down Down Enter Enter Up Up Up Enter", {100, 100, 100, false, false, 1, 2}},  // inverted twice
        {"Down Down Down Enter Up Up Up Enter", {100, 100, 100, true, false, 1, 2}},
        {"Up Up Enter type:19 Enter type:20 Enter Down Enter Down Enter", {100, 100, 20, false, true, 1, 2}},
        // Esc in the menu: the callers learn it from the zeros.
        {"Down Enter type:300 Enter Esc", {0, 0, 0, false, false, 0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.keys);
        EXPECT_EQ(Run(c.keys, true), c.settings);
    }
}

TEST_F(ToneSettingsDialogTest, EveryCallStartsFromTheSameValues) {
    // Gamma 300 and inverted: 13 keys.
    Run("Down Enter type:300 Enter Down Down Enter Up Up Up Enter", true);
    ASSERT_EQ(GlobalSettings.Gamma, 300);
    ASSERT_TRUE(GlobalSettings.InvertOutput);
    Run("Enter", true);
    // Window 23 at columns 37 to 72, rows 14 to 19 (six items), as the 14th key is read.
    const std::vector<std::string> expected = {
        "  Convert to EPS                    ",
        "  Set GAMMA (20-500)      100       ",
        "  Set CONTRAST (50-1000)  100       ",
        "  Invert output file      NO        ",
        "  Set SIZE (20-1000)      100       ",
        "  Orientation             Portrait  ",
    };
    EXPECT_EQ(TextAtKey(13, 37, 14, 72, 19), expected);
}

TEST_F(ToneSettingsDialogTest, WithoutTheEpsItemsTheDialogHasFourRows) {
    Run("Enter", false);
    const std::vector<std::string> expected = {
        "  Convert to EPS                    ",
        "  Set GAMMA (20-500)      100       ",
        "  Set CONTRAST (50-1000)  100       ",
        "  Invert output file      NO        ",
    };
    EXPECT_EQ(TextAtKey(0, 37, 14, 72, 17), expected);
    EXPECT_EQ(TextAtKey(0, 36, 18, 36, 18), std::vector<std::string>{"\u2514"}) << "the frame closes below them";
}

// A cancelled dialog leaves gamma and contrast 0; a later reader of a picture shapes its
// gray levels as if they were 100 (the curves would divide by them).
TEST_F(ToneSettingsDialogTest, ZerosLeftByACancelledDialogDoNotReachTheCurves) {
    test_support::ScratchFolder folder;
    // A 256-colour picture of one pixel whose palette holds every gray level.
    std::string pcx(128, '\0');
    pcx[0] = 10, pcx[1] = 5, pcx[2] = 1, pcx[3] = 8, pcx[65] = 1, pcx[66] = 1;
    pcx += std::string("\x07\x0C", 2);
    for (int i = 0; i < 256; ++i) pcx += std::string(3, static_cast<char>(i));
    const std::string name = folder.Write("GRAY.PCX", pcx).string();
    InitCodecTables();

    ASSERT_EQ(ReadPcxHeader(name, false, 100, 100), PcxRefusal::kNone);
    const auto unchanged = GrayTable;
    Run("Esc", false);
    ASSERT_EQ(GlobalSettings.Gamma, 0);
    ASSERT_EQ(GlobalSettings.Contrast, 0);
    ASSERT_EQ(ReadPcxHeader(name, false, GlobalSettings.Gamma, GlobalSettings.Contrast), PcxRefusal::kNone);
    EXPECT_EQ(GrayTable, unchanged);
}

}  // namespace
