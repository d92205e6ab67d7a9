// The keyboard BIOS as the program reaches it: interrupt 16h, the shift flags at 0417h and
// Ctrl-Break, with keys pressed by the headless key script.

#include <gtest/gtest.h>

#include <string>

#include "machine/keyboard/keyboard.h"
#include "machine/machine.h"
#include "machine/program_end.h"
#include "platform/interrupts.h"
#include "platform/memory.h"
#include "tests/support/test_machine.h"

namespace {

using test_support::TestMachine;

TestMachine WithKeys(const std::string& script) {
    return TestMachine([&](machine::Settings& settings) { settings.keys = script; });
}

platform::Registers CallKeyboard(uint8_t service) {
    platform::Registers registers;
    registers.set_ah(service);
    platform::Interrupt(0x16, registers);
    return registers;
}

uint8_t ShiftFlags() { return platform::ReadByte({0x0040, 0x0017}); }

TEST(KeyboardTest, ReadAnswersTheScanAndCharacterCodeWithTheModifiersHeld) {
    struct Case {
        const char* token;
        uint16_t code;         // AH=00h
        uint16_t extended;     // AH=10h
        uint8_t shift_flags;   // 0417h after the read
    };
    const Case cases[] = {
        {"Enter", 0x1C0D, 0x1C0D, 0x00},     {"Esc", 0x011B, 0x011B, 0x00},
        {"Backspace", 0x0E08, 0x0E08, 0x00}, {"Space", 0x3920, 0x3920, 0x00},
        {"F1", 0x3B00, 0x3B00, 0x00},        {"F10", 0x4400, 0x4400, 0x00},
        {"Up", 0x4800, 0x48E0, 0x00},        {"PgDn", 0x5100, 0x51E0, 0x00},
        {"Del", 0x5300, 0x53E0, 0x00},       {"Alt+Q", 0x1000, 0x1000, 0x08},
        {"alt+i", 0x1700, 0x1700, 0x08},     {"Ctrl+C", 0x2E03, 0x2E03, 0x04},
        {"y", 0x1579, 0x1579, 0x00},         {"Y", 0x1559, 0x1559, 0x02},
        {"+", 0x0D2B, 0x0D2B, 0x02},         {"7", 0x0837, 0x0837, 0x00},
        {"\xC3\xB9", 0x0097, 0x0097, 0x00},  // u with grave accent: code page 437 97h
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.token);
        TestMachine pc = WithKeys(std::string(c.token) + " " + c.token);
        EXPECT_EQ(CallKeyboard(0x00).ax, c.code);
        EXPECT_EQ(ShiftFlags(), c.shift_flags);
        EXPECT_EQ(CallKeyboard(0x02).al(), c.shift_flags);
        EXPECT_EQ(CallKeyboard(0x10).ax, c.extended);
    }
}

TEST(KeyboardTest, StatusShowsTheNextKeyWithoutTakingIt) {
    TestMachine pc = WithKeys("F1 type:ab");
    platform::Registers status = CallKeyboard(0x01);
    EXPECT_FALSE(status.zero);
    EXPECT_EQ(status.ax, 0x3B00);
    EXPECT_EQ(CallKeyboard(0x00).ax, 0x3B00);
    EXPECT_EQ(CallKeyboard(0x00).ax, 0x1E61);
    EXPECT_EQ(CallKeyboard(0x11).ax, 0x3062);
    EXPECT_EQ(CallKeyboard(0x00).ax, 0x3062);
    EXPECT_TRUE(CallKeyboard(0x01).zero);  // script used up: no key, but no end for a status query
}

TEST(KeyboardTest, WaitingForAKeyWhenTheScriptIsUsedUpEndsTheRun) {
    TestMachine pc = WithKeys("Esc");
    CallKeyboard(0x00);
    try {
        CallKeyboard(0x00);
        FAIL() << "the read returned";
    } catch (const machine::ProgramEnd& end) {
        EXPECT_EQ(end.exit_code, 3);
        EXPECT_EQ(end.message, "key script used up");
    }
}

TEST(KeyboardTest, WaitMakesTheNextKeyAvailableAtTheNthQuery) {
    TestMachine pc = WithKeys("@wait=3 Enter @wait=0 Esc");
    EXPECT_TRUE(CallKeyboard(0x01).zero);
    EXPECT_TRUE(CallKeyboard(0x01).zero);
    EXPECT_TRUE(CallKeyboard(0x01).zero);
    EXPECT_EQ(CallKeyboard(0x01).ax, 0x1C0D);
    EXPECT_EQ(CallKeyboard(0x00).ax, 0x1C0D);
    EXPECT_EQ(CallKeyboard(0x01).ax, 0x011B);

    TestMachine blocking = WithKeys("@wait=1000 F2");
    EXPECT_EQ(CallKeyboard(0x00).ax, 0x3C00);  // a read that waits lets the time pass
}

int breaks_seen = 0;
void CountBreak(platform::Registers&) { ++breaks_seen; }

TEST(KeyboardTest, CtrlBreakCallsInterrupt1BAndLeavesZeroInTheBuffer) {
    TestMachine pc = WithKeys("Ctrl+Break");
    breaks_seen = 0;
    platform::SetInterruptVector(0x1B, CountBreak);
    EXPECT_EQ(CallKeyboard(0x00).ax, 0x0000);
    EXPECT_EQ(breaks_seen, 1);
    EXPECT_EQ(platform::ReadByte({0x0040, 0x0071}) & 0x80, 0x80);
}

TEST(KeyboardTest, TheBufferHoldsFifteenKeys) {
    TestMachine pc;
    machine::keyboard::Keyboard& keyboard = *pc->keyboard;
    for (int i = 0; i < 15; ++i) EXPECT_TRUE(keyboard.Press(machine::keyboard::KeyForCharacter('a')));
    EXPECT_FALSE(keyboard.Press(machine::keyboard::KeyForCharacter('b')));
    EXPECT_TRUE(keyboard.Full());
}

}  // namespace
