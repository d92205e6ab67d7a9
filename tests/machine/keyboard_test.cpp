// The keyboard BIOS as the program reaches it: interrupt 16h, the shift flags at 0417h and
// Ctrl-Break, with keys pressed by the headless key script when the program waits for one.

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>

#include "machine/keyboard/keyboard.h"
#include "machine/machine.h"
#include "machine/program_end.h"
#include "platform/dos.h"
#include "platform/interrupts.h"
#include "platform/memory.h"
#include "platform/ports.h"
#include "tests/support/test_machine.h"

namespace {

using test_support::ScratchFolder;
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
    EXPECT_TRUE(CallKeyboard(0x01).zero);  // the program was at work until now
    platform::Registers status = CallKeyboard(0x01);
    EXPECT_FALSE(status.zero);
    EXPECT_EQ(status.ax, 0x3B00);
    EXPECT_EQ(CallKeyboard(0x00).ax, 0x3B00);
    EXPECT_EQ(CallKeyboard(0x00).ax, 0x1E61);
    EXPECT_TRUE(CallKeyboard(0x11).zero);  // a poll just after a read is no wait yet
    EXPECT_EQ(CallKeyboard(0x11).ax, 0x3062);
    EXPECT_EQ(CallKeyboard(0x00).ax, 0x3062);
    EXPECT_TRUE(CallKeyboard(0x01).zero);  // script used up: no key, but no end for a poll after a key
}

TEST(KeyboardTest, WaitingForAKeyWhenTheScriptIsUsedUpEndsTheRun) {
    const auto expect_end = [](const std::function<void()>& query) {
        try {
            query();
            FAIL() << "the query returned";
        } catch (const machine::ProgramEnd& end) {
            EXPECT_EQ(end.exit_code, 3);
            EXPECT_EQ(end.message, "key script used up");
        }
    };
    TestMachine blocking = WithKeys("Esc");
    CallKeyboard(0x00);
    expect_end([] { CallKeyboard(0x00); });

    // A poll after an empty poll waits too; polls between pieces of work do not end the run.
    TestMachine polling = WithKeys("");
    for (int i = 0; i < 100; ++i) {
        EXPECT_TRUE(CallKeyboard(0x01).zero);
        platform::VideoBios(0x0F00);
    }
    CallKeyboard(0x01);
    expect_end([] { CallKeyboard(0x01); });
}

// Between an empty poll and the next, the program does one thing: only waiting (the
// keyboard, the clock, a delay) makes the next poll a wait for a key, which the script
// answers with its screen write and its key; work (disk, video, memory) keeps the key
// back until the program polls twice in a row.
TEST(KeyboardTest, TheScriptPressesAKeyOnlyWhenTheProgramWaitsForOne) {
    struct Case {
        const char* name;
        bool waiting;
        void (*between)();
    };
    static platform::FarAddress xms_entry;
    const Case cases[] = {
        {"nothing", true, [] {}},
        {"shift flags", true, [] { CallKeyboard(0x02); }},
        {"clock service", true,
         [] {
             platform::Registers registers;
             platform::Interrupt(0x1A, registers);
         }},
        {"tick count and flags in the BIOS data area", true,
         [] {
             platform::ReadDword({0x0040, 0x006C});
             platform::ReadByte({0x0040, 0x0017});
         }},
        {"fine clock and a tone", true,
         [] {
             platform::OutPort(0x43, 0x00);
             platform::InPort(0x40);
             platform::InPort(0x40);
             platform::OutPort(0x61, platform::InPort(0x61) | 0x03);
             platform::OutPort(0x61, platform::InPort(0x61) & 0xFC);
         }},
        {"video BIOS", false, [] { platform::VideoBios(0x0F00); }},
        {"video port", false, [] { platform::InPort(0x3DA); }},
        {"text screen write", false, [] { platform::WriteByte({platform::kColorTextSegment, 0}, 'x'); }},
        {"graphics window read", false, [] { platform::ReadByte({platform::kGraphicsSegment, 0}); }},
        {"conventional memory read", false, [] { platform::ReadByte({0x1000, 0}); }},
        {"a read running past the BIOS data area", false, [] { platform::ReadWord({0x0040, 0x00FF}); }},
        {"heap", false, [] { platform::HeapFreeBytes(); }},
        {"DOS", false, [] { platform::CurrentDrive(); }},
        {"extended memory", false,
         [] {
             platform::Registers registers;
             registers.set_ah(0x08);  // query free extended memory
             platform::CallFar(xms_entry, registers);
         }},
        {"printer", false,
         [] {
             platform::Registers registers;
             registers.set_ah(0x02);
             platform::Interrupt(0x17, registers);
         }},
    };
    ScratchFolder folder;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::filesystem::path screen = folder.path() / (std::to_string(&c - cases) + ".txt");
        TestMachine pc = WithKeys("@text=" + screen.string() + " Enter");
        platform::Registers entry;
        entry.ax = 0x4310;
        platform::Interrupt(0x2F, entry);
        xms_entry = {entry.es, entry.bx};

        EXPECT_TRUE(CallKeyboard(0x01).zero);
        c.between();
        if (!c.waiting) {
            EXPECT_TRUE(CallKeyboard(0x01).zero);
            EXPECT_FALSE(std::filesystem::exists(screen));
        }
        EXPECT_EQ(CallKeyboard(0x01).ax, 0x1C0D);
        EXPECT_TRUE(std::filesystem::exists(screen));
    }
}

TEST(KeyboardTest, ABlockingReadWaitsForAKeyWhateverCameBefore) {
    TestMachine pc = WithKeys("Enter Esc");
    platform::VideoBios(0x0F00);
    EXPECT_EQ(CallKeyboard(0x00).ax, 0x1C0D);
    platform::WriteByte({platform::kColorTextSegment, 0}, 'x');
    EXPECT_EQ(CallKeyboard(0x00).ax, 0x011B);
}

// The quit question and the help screen empty the buffer before they read: a key the
// script has not handed out yet survives that.
TEST(KeyboardTest, KeysSurviveADiscardBeforeARead) {
    TestMachine pc = WithKeys("Esc y");
    EXPECT_EQ(CallKeyboard(0x00).ax, 0x011B);
    platform::WriteByte({platform::kColorTextSegment, 0}, '?');  // the question is drawn
    while (!CallKeyboard(0x01).zero) CallKeyboard(0x00);          // pending keys are discarded
    EXPECT_EQ(CallKeyboard(0x00).ax, 0x1579);
}

// @wait counts keyboard queries whatever the program does between them, so that a key
// reaches a job in the middle of its work.
TEST(KeyboardTest, WaitMakesTheNextKeyAvailableAtTheNthQuery) {
    TestMachine pc = WithKeys("@wait=3 Enter @wait=0 Esc");
    for (int i = 0; i < 3; ++i) {
        EXPECT_TRUE(CallKeyboard(0x01).zero);
        platform::VideoBios(0x0F00);
    }
    EXPECT_EQ(CallKeyboard(0x01).ax, 0x1C0D);
    EXPECT_EQ(CallKeyboard(0x00).ax, 0x1C0D);
    platform::VideoBios(0x0F00);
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
