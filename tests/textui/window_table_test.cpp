// The window table: the centred windows follow the screen size at the time it is built.

#include <gtest/gtest.h>

#include "platform/memory.h"
#include "tests/support/test_machine.h"
#include "textui/text_mode.h"
#include "textui/window_table.h"

namespace {

// The machine in its start-up text mode, or switched to 50 lines.
struct TextScreenMachine {
    explicit TextScreenMachine(int rows) {
        InitScreen();
        if (rows == 50) SetLines50();
    }
    test_support::TestMachine pc;
};

struct Edges {
    int number, left, top, right, bottom;
};

void ExpectEdges(const Edges& expected) {
    const TextWindow& window = WindowTable[expected.number];
    EXPECT_EQ(window.Left, expected.left) << "window " << expected.number;
    EXPECT_EQ(window.Top, expected.top) << "window " << expected.number;
    EXPECT_EQ(window.Right, expected.right) << "window " << expected.number;
    EXPECT_EQ(window.Bottom, expected.bottom) << "window " << expected.number;
}

TEST(WindowTableTest, CentredWindowsOnA25LineScreen) {
    TextScreenMachine screen(25);
    BuildWindowTable();
    const Edges cases[] = {
        {10, 4, 3, 76, 23},   // help, 71 x 21
        {13, 17, 12, 63, 14}, // loading box, 45 x 3
        {16, 29, 4, 51, 21},  // video-mode menu, 21 x 18
        {18, 13, 10, 67, 16}, // system information, 53 x 7
        {29, 29, 13, 50, 13}, // directory scan, 20 x 1
        {30, 19, 12, 60, 14},
        {31, 24, 11, 55, 14}, // colour-job error, 30 x 4
        {2, 30, 11, 66, 11},  // fixed edges stay as listed
        {14, 1, 1, 80, 25},
    };
    for (const Edges& expected : cases) ExpectEdges(expected);
}

TEST(WindowTableTest, CentredWindowsFollowA50LineScreen) {
    TextScreenMachine screen(50);
    BuildWindowTable();
    ExpectEdges({10, 4, 15, 76, 35});
    ExpectEdges({29, 29, 25, 50, 25});
    ExpectEdges({1, 2, 2, 79, 24});  // the browser frame is resized by its user, not here
}

TEST(WindowTableTest, FramesColoursAndTitlesAsBuilt) {
    TextScreenMachine screen(25);
    BuildWindowTable();
    EXPECT_EQ(WindowTable[1].Flags, 1);
    EXPECT_EQ(WindowTable[1].Title, " VIZMOR 1.30 ");
    EXPECT_EQ(WindowTable[12].Flags, 193);
    EXPECT_EQ(WindowTable[17].Flags, 193);
    EXPECT_EQ(WindowTable[14].Flags, 0);
    EXPECT_EQ(WindowTable[5].Flags, 65);
    EXPECT_EQ(WindowTable[28].Title, " V\x91lg printer ");
    EXPECT_TRUE(WindowTable[2].Title.empty());
    const TextWindow& help = WindowTable[10];
    EXPECT_EQ(help.Background, 4);
    EXPECT_EQ(help.TextColor, 14);
    EXPECT_EQ(help.FrameColor, 15);
    EXPECT_EQ(help.TitleColor, 10);
    EXPECT_EQ(WindowTable[29].TitleColor, 15);
}

TEST(WindowTableTest, DescriptorsCountAgainstTheFreeHeap) {
    TextScreenMachine screen(25);
    const uint32_t before = platform::HeapFreeBytes();
    BuildWindowTable();
    EXPECT_EQ(before - platform::HeapFreeBytes(), 31u * 272u);  // 265 bytes in whole paragraphs
}

}  // namespace
