// The failure box: the cause broken at blanks inside the box, a taller box for a long cause,
// and only Enter closes it; RunJob, the one place a job's failure is caught and shown.

#include "textui/failure_box.h"

#include <stdexcept>

#include "platform/failure.h"

#include "tests/textui/text_screen_fixture.h"
#include "textui/window_table.h"

namespace {

// Each test opens the box after the fixture has built the window table.
class FailureBoxTest : public TextScreenTest {
protected:
    FailureBoxTest() { BuildWindowTable(); }
};

TEST_F(FailureBoxTest, BreaksTheCauseAtBlanks) {
    // Enter is queued first because the box returns only after it reads Enter.
    PressKeys("Enter");
    ShowFailureBox("DOGGIE.PCX: the scan lines are shorter than the picture's width");
    // Index 0 is the screen at the first key read, while the box is still up. The inner text is 30
    // characters wide, so adding " shorter" to the 30-character first line would make 38, and
    // "shorter" moves down.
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

// The box grows upward, its top moving from row 10 to row 9 while the bottom stays at 15.
// "C:\VERYLONG\FOLDERNAMES\" is 24 characters and adding the next segment would pass 30, so the
// line ends after a backslash.
TEST_F(FailureBoxTest, ALongCauseMakesTheBoxTallerAndAPathBreaksBeforeTheFileName) {
    PressKeys("Esc Up Enter");
    ShowFailureBox("Writing the temporary file C:\\VERYLONG\\FOLDERNAMES\\AREHERE\\ANDHERE\\VIZMOR.TMP: "
                   "disk full");
    // Index 2 is the read of Enter, after Esc and Up were taken and ignored.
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

TEST_F(FailureBoxTest, RunJobShowsTheFailureThatEndsAJobAndLetsEveryOtherExceptionPass) {
    PressKeys("Enter");
    bool released = false;
    // Owner's destructor shows that the job's stack was unwound before RunJob returned.
    struct Owner {
        bool& released;
        ~Owner() { released = true; }
    };
    EXPECT_FALSE(RunJob([&] {
        Owner owner{released};
        throw platform::DosFailure(platform::DosError::kDiskFull, "Writing CAT.BMP");
    }));
    EXPECT_TRUE(released);
    // The box line joins the failure's message with the text for kDiskFull.
    EXPECT_EQ(TextAtKey(0, 23, 10, 56, 15)[1], "│ Writing CAT.BMP: disk full     │");
    EXPECT_FALSE(KeysLeft());

    const std::vector<std::string> before = Text(23, 10, 56, 15);
    // A job that returns normally gives true and leaves the screen as it was captured.
    EXPECT_TRUE(RunJob([] {}));
    EXPECT_EQ(Text(23, 10, 56, 15), before) << "no box when the job ends well";
    // Anything else is no job failure: a fatal end or a fault of the program passes through.
    EXPECT_THROW(RunJob([] { throw std::logic_error("a fault"); }), std::logic_error);
}

}  // namespace
