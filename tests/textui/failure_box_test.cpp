// The failure box: the cause broken at blanks inside the box, a taller box for a long cause,
// and only Enter closes it.

#include "textui/failure_box.h"

#include "tests/textui/text_screen_fixture.h"
#include "textui/window_table.h"

namespace {

class FailureBoxTest : public TextScreenTest {
protected:
    FailureBoxTest() { BuildWindowTable(); }
};

TEST_F(FailureBoxTest, BreaksTheCauseAtBlanks) {
    PressKeys("Enter");
    ShowFailureBox("DOGGIE.PCX: the scan lines are shorter than the picture's width");
    EXPECT_EQ(TextAtKey(0, 23, 10, 56, 15), (std::vector<std::string>{
                                                "┌──────────── Error: ────────────┐",
                                                "│ DOGGIE.PCX: the scan lines are │",
                                                "│ shorter than the picture's     │",
                                                "│ width                          │",
                                                "│        Press <Enter> :         │",
                                                "└────────────────────────────────┘",
                                            }));
    EXPECT_FALSE(KeysLeft());
}

TEST_F(FailureBoxTest, ALongCauseMakesTheBoxTallerAndAPathBreaksBeforeTheFileName) {
    PressKeys("Esc Up Enter");
    ShowFailureBox("Writing the temporary file C:\\VERYLONG\\FOLDERNAMES\\AREHERE\\ANDHERE\\VIZMOR.TMP: "
                   "disk full");
    EXPECT_EQ(TextAtKey(2, 23, 9, 56, 15), (std::vector<std::string>{
                                               "┌──────────── Error: ────────────┐",
                                               "│ Writing the temporary file     │",
                                               "│ C:\\VERYLONG\\FOLDERNAMES\\       │",
                                               "│ AREHERE\\ANDHERE\\VIZMOR.TMP:    │",
                                               "│ disk full                      │",
                                               "│        Press <Enter> :         │",
                                               "└────────────────────────────────┘",
                                           }));
    EXPECT_FALSE(KeysLeft()) << "Esc and Up did not close the box";
}

}  // namespace
