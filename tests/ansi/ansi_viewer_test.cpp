// The ANSI viewer on the emulated text screen: every sequence form, parameters, unknown
// finals, overlong sequences, files that end inside a sequence, SAUCE records, keys, the
// delay, and a file that cannot be read.

#include "ansi/ansi_viewer.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "machine/dos/dos.h"
#include "tests/textui/text_screen_fixture.h"
#include "textui/screen.h"
#include "textui/text_mode.h"
#include "textui/window_table.h"

namespace {

class AnsiViewerTest : public TextScreenTest {
protected:
    AnsiViewerTest() {
        BuildWindowTable();
        OpenBackdropWindow();
    }

    // Shows `bytes` as the file ART.ANS, from the light grey attribute; answers the key.
    uint8_t Show(const std::string& bytes, uint16_t delay = 1) {
        const auto* data = reinterpret_cast<const uint8_t*>(bytes.data());
        EXPECT_TRUE(pc_->dos->PlaceMemoryFile("ART.ANS", data, bytes.size()));
        SetAttribute(0x07);
        uint8_t key = 0xFF;
        ShowAnsiFile("ART.ANS", key, delay);
        return key;
    }

    // The top-left corner of the screen, 12 columns by 6 rows.
    std::vector<std::string> Corner() const { return Text(1, 1, 12, 6); }
};

struct ScreenCase {
    const char* name;
    std::string file;
    std::vector<std::string> corner;  // the top-left 12 x 6 characters afterwards
    int column;                       // the cursor afterwards, window-relative
    int row;
};

const std::string kBlankRow(12, ' ');

TEST_F(AnsiViewerTest, SequencesMoveTheCursorAndClearAsThePartsOfTheirTextSay) {
    const std::string e = "\x1b[";
    const ScreenCase cases[] = {
        {"plain text, CR and LF", "AB\r\nC", {"AB", "C"}, 2, 2},
        {"LF alone keeps the column", "AB\nC", {"AB", "  C"}, 4, 2},
        {"row and column", e + "3;5HX", {"", "", "    X"}, 6, 3},
        {"row only", "abc" + e + "2HX", {"abc", "X"}, 2, 2},
        {"row, empty column", e + "2;HX", {"", "X"}, 2, 2},
        {"home", "abc" + e + "HX", {"Xbc"}, 2, 1},
        {"f acts as H", e + "2;3fX", {"", "  X"}, 4, 2},
        {"a mode setting moves the cursor", "abc" + e + "?7hX", {"abc   X"}, 8, 1},
        {"up", e + "4;2H" + e + "AX" + e + "2AY", {"  Y", "", " X"}, 4, 1},
        {"down", e + "BX" + e + "2BY", {"", "X", "", " Y"}, 3, 4},
        {"forward", e + "CX" + e + "3CY", {" X   Y"}, 7, 1},
        {"back", "abcdef" + e + "DX" + e + "3DY", {"abcYeX"}, 5, 1},
        {"lower-case finals act as upper-case", e + "2b" + e + "3cX" + e + "aY", {"", "    Y", "   X"}, 6, 2},
        {"a zero step stays", "ab" + e + "0CX", {"abX"}, 4, 1},
        {"clear the window", "abc\r\nd" + e + "2JX", {"X"}, 2, 1},
        {"J without a parameter clears too", "abc" + e + "JX", {"X"}, 2, 1},
        {"j clears as J", "abc\r\ndef" + e + "jX", {"X"}, 2, 1},
        {"clear to the end of the row", "abcdef\r\nghi" + e + "1;3H" + e + "KX", {"abX", "ghi"}, 4, 1},
        {"save and restore", "ab" + e + "s" + e + "4;4HX" + e + "uY", {"abY", "", "", "   X"}, 4, 1},
        // Upper-case S and U are no finals: collected on up to the H.
        {"S is collected", "ab" + e + "S5;2H" + "X", {"ab  X"}, 6, 1},
        {"unknown letters are collected up to a final", e + "1;5dHi", {"    i"}, 6, 1},
        {"n does nothing", "ab" + e + "6nX", {"abX"}, 4, 1},
        {"escape before another byte shows that byte", "a\x1bQb", {"aQb"}, 4, 1},
        {"escape escape shows the second", "a\x1b\x1b", {"a\x1b"}, 3, 1},
        {"control characters are shown", "\x07\x08\x09\x1a\x0c", {"\x07\x08\x09\x1a\x0c"}, 6, 1},
        {"the file ends inside a sequence", "AB" + e + "2;3", {"AB"}, 3, 1},
        {"the file ends after escape", "AB\x1b", {"AB"}, 3, 1},
        {"the file ends after escape [", "AB" + e, {"AB"}, 3, 1},
        // Positions outside the window are kept inside it.
        {"row and column 0", "abc" + e + "0;0HX", {"Xbc"}, 2, 1},
        {"up past the top", e + "2;2H" + e + "9AX", {" X"}, 3, 1},
        {"back past the left edge", "abc" + e + "200DX", {"Xbc"}, 2, 1},
        {"huge numbers", e + "99999999999999999999;3HX" + e + "HY", {"Y"}, 2, 1},
        // 255 characters are kept: the final "m" of this one is dropped, "F" acts.
        {"a sequence longer than 255 characters", e + "5;" + std::string(252, '0') + "F9mX", {"", "", "", "", "X"}, 2, 5},
        {"255 digits end in no final", e + std::string(300, '9') + "HX", {"X"}, 2, 1},
    };
    for (const ScreenCase& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(Show(c.file), 0);
        std::vector<std::string> expected = c.corner;
        for (std::string& row : expected) row.resize(12, ' ');
        expected.resize(6, kBlankRow);
        EXPECT_EQ(Corner(), expected);
        EXPECT_EQ(CursorColumn(), c.column);
        EXPECT_EQ(CursorRow(), c.row);
    }
}

TEST_F(AnsiViewerTest, MovesBeyondTheWindowStopAtItsEdges) {
    // The largest row and column; the X written in the last cell scrolls the window.
    Show("\x1b[999;999HX");
    EXPECT_EQ(Text(80, 24, 80, 24), std::vector<std::string>{"X"});
    EXPECT_EQ(CursorColumn(), 1);
    EXPECT_EQ(CursorRow(), 25);
    Show("\x1b[999;1H\x1b[999BX\x1b[1;999H\x1b[5CY");
    EXPECT_EQ(Text(1, 25, 1, 25), std::vector<std::string>{"X"});
    EXPECT_EQ(Text(80, 1, 80, 1), std::vector<std::string>{"Y"});
}

TEST_F(AnsiViewerTest, RenditionsSetColoursIntensityAndBlink) {
    const std::string e = "\x1b[";
    const struct {
        const char* name;
        std::string file;
        uint8_t attribute;  // of the X and the attribute left afterwards
    } cases[] = {
        {"bold yellow", e + "1;33mX", 0x0E},
        {"bold again changes nothing", e + "1;33m" + e + "1mX", 0x0E},
        {"each foreground", e + "31mX", 0x04},
        {"blue foreground", e + "34mX", 0x01},
        {"cyan background keeps the foreground", e + "1;31m" + e + "46mX", 0x3C},
        {"brown background", e + "43mX", 0x67},
        {"intensity off", e + "1;32;2mX", 0x02},
        {"blink", e + "5;44mX", 0x97},
        {"foreground keeps blink and intensity", e + "5;1m" + e + "30mX", 0x88},
        {"reset", e + "1;5;44;31m" + e + "0mX", 0x07},
        {"no parameter resets", e + "1;44m" + e + "mX", 0x07},
        {"an empty parameter is 0", e + "1;44;;32mX", 0x02},
        {"unknown numbers do nothing", e + "1;4;7;8;38;48;90mX", 0x0F},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Show(c.file);
        EXPECT_EQ(Attributes(1, 1, 1, 1), std::vector<std::string>{
                                                  std::string(1, "0123456789ABCDEF"[c.attribute >> 4]) +
                                                  "0123456789ABCDEF"[c.attribute & 15]});
        EXPECT_EQ(GetAttribute(), c.attribute) << "the attribute stays as the file left it";
    }
}

TEST_F(AnsiViewerTest, TheSauceRecordIsNotShown) {
    std::string record = "SAUCE00" + std::string(121, 'r');
    record[104] = 1;
    // The art fills more than one block of the file, so the end falls in the second.
    const std::string art = std::string(1100, 'a') + "\r\nEND";
    Show(art + "\x1a" + "COMNT" + std::string(64, 'c') + record);
    EXPECT_EQ(Text(1, 15, 12, 16), (std::vector<std::string>{"END         ", kBlankRow}));
    EXPECT_EQ(CursorColumn(), 4) << "something of the comment or the record was shown after END";
    EXPECT_EQ(CursorRow(), 15);
    record[104] = 0;
    Show("END\x1a" + record);
    EXPECT_EQ(Text(1, 1, 12, 2), (std::vector<std::string>{"END         ", kBlankRow}));
}

TEST_F(AnsiViewerTest, AnEmptyFileClearsTheWindowAndReturnsAtOnce) {
    Show("junk\r\njunk");
    EXPECT_EQ(Show(""), 0);
    EXPECT_EQ(Corner(), std::vector<std::string>(6, kBlankRow));
    EXPECT_EQ(CursorColumn(), 1);
    EXPECT_EQ(CursorRow(), 1);
}

TEST_F(AnsiViewerTest, EscStopsTheDisplayAtTheNextByteAndOtherKeysAreReturned) {
    PressKeys("Esc");
    EXPECT_EQ(Show("ABCDEF"), 27);
    EXPECT_EQ(Corner()[0], "A           ");
    PressText("xy");
    EXPECT_EQ(Show("ABCDEF"), 'y');
    EXPECT_EQ(Corner()[0], "ABCDEF      ");
    EXPECT_FALSE(KeysLeft());
}

TEST_F(AnsiViewerTest, AFileThatCannotBeOpenedShowsTheFailureBoxAndReturnsAsEsc) {
    PressKeys("Enter");
    uint8_t key = 0;
    ShowAnsiFile("NOPE.ANS", key, 1);
    EXPECT_EQ(key, 27);
    EXPECT_FALSE(KeysLeft());
    std::string box;
    for (const std::string& row : TextAtKey(0, 1, 1, 80, 25)) box += row;
    EXPECT_NE(box.find("Opening NOPE.ANS: file not"), std::string::npos) << box;
}

TEST_F(AnsiViewerTest, EachByteWaitsTheDelayInTimerPeriods) {
    const std::string file = "\x1b[1mABCDEFGHIJ";  // 14 bytes
    for (const uint16_t delay : {uint16_t{1000}, uint16_t{10000}}) {
        SCOPED_TRACE(delay);
        const uint64_t start = pc_->timer->Now();
        Show(file, delay);
        const uint64_t elapsed = pc_->timer->Now() - start;
        EXPECT_GE(elapsed, 14u * delay);
        // Headless, each look at the clock lets some 1300 periods pass: the last look of each
        // loop goes over by that much at most.
        EXPECT_LE(elapsed, 14u * (delay + 3072));
    }
}

TEST_F(AnsiViewerTest, FiftyLinesGiveFiftyRowsToMoveIn) {
    CloseWindow();
    SetLines50();
    OpenBackdropWindow();
    Show("\x1b[99;2HX");
    EXPECT_EQ(Text(2, 50, 2, 50), std::vector<std::string>{"X"});
    EXPECT_EQ(CursorRow(), 50);
}

}  // namespace
