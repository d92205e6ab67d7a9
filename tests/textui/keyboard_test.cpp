// Raw key reading, key codes with LastKeyExtended, and Ctrl-Break suppression.

#include <gtest/gtest.h>

#include "machine/keyboard/keyboard.h"
#include "platform/interrupts.h"
#include "tests/textui/text_screen_fixture.h"
#include "textui/keyboard.h"
#include "textui/raw_keyboard.h"

namespace {

class KeyboardTest : public TextScreenTest {};

constexpr uint8_t kScanF1 = 59;

// An extended key takes two reads, 0 and then its scan code, and KeyWaiting still reports the scan
// code it owes. Ctrl-Break is read as 3.
TEST_F(KeyboardTest, RawKeysGiveZeroThenTheScanCodeAndThreeForCtrlBreak) {
    PressCharacter('a');
    PressExtended(kScanF1);
    EXPECT_EQ(ReadRawKey(), 'a');
    EXPECT_EQ(ReadRawKey(), 0);
    EXPECT_TRUE(KeyWaiting());  // the pending scan code counts as a key
    EXPECT_EQ(ReadRawKey(), kScanF1);
    EXPECT_FALSE(KeyWaiting());
    pc_->keyboard->PressCtrlBreak();  // empties the buffer and leaves 0000h in it
    EXPECT_TRUE(KeyWaiting());
    EXPECT_EQ(ReadRawKey(), 3);
    EXPECT_FALSE(KeyWaiting());
}

// ReadKeyCode adds 128 to an extended scan code within a byte: F1 59 gives 187, Up 72 gives 200,
// and 85h (133) gives 261, which wraps to 5. A plain 187 reads the same as F1, so only
// LastKeyExtended tells them apart.
TEST_F(KeyboardTest, KeyCodesFoldExtendedKeysIntoOneByte) {
    struct Case {
        bool extended;
        uint8_t code_in;  // character, or scan code of an extended key
        uint8_t expected;
    } cases[] = {
        {true, kScanF1, 187}, {false, 187, 187}, {true, 72, 200}, {true, 0x44, 196},
        {false, 13, 13}, {false, 27, 27}, {true, 0x10, 144}, {true, 0x85, 5},  // F11 wraps to 5
    };
    for (const Case& c : cases) {
        if (c.extended) PressExtended(c.code_in);
        else PressCharacter(c.code_in);
        EXPECT_EQ(ReadKeyCode(), c.expected);
        EXPECT_EQ(LastKeyExtended, c.extended) << int{c.code_in};
    }
}

// Counts calls to CountBreak, the handler this test installs at vector 1Bh.
int BreakCalls = 0;
void CountBreak(platform::Registers&) { ++BreakCalls; }

TEST_F(KeyboardTest, BreakVectorIsSavedDisabledAndRestored) {
    platform::SetInterruptVector(0x1B, CountBreak);
    // Set first, to show that SaveBreakVector also clears it.
    LastKeyExtended = true;
    SaveBreakVector();
    EXPECT_FALSE(LastKeyExtended);
    DisableBreak();
    EXPECT_NE(platform::GetInterruptVector(0x1B), CountBreak);
    platform::Registers registers;
    // While Break is disabled, the installed handler is not called.
    platform::Interrupt(0x1B, registers);
    EXPECT_EQ(BreakCalls, 0);
    RestoreBreak();
    EXPECT_EQ(platform::GetInterruptVector(0x1B), CountBreak);
    platform::Interrupt(0x1B, registers);
    EXPECT_EQ(BreakCalls, 1);
}

}  // namespace
