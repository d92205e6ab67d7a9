// Keys from a terminal to BIOS codes.

#include <gtest/gtest.h>

#include <curses.h>

#include "machine/front/terminal_keys.h"

namespace {

using machine::front::FromCursesKeyCode;
using machine::front::FromEightBitAlt;
using machine::front::FromTerminalCharacter;
using machine::front::TerminalKey;

// Each curses code listed maps to a BIOS word with the scan code in the high byte; only Backspace
// and Enter also carry their character, 08h and 0Dh, in the low byte.
TEST(TerminalKeysTest, CursesKeyCodesBecomeExtendedKeys) {
    struct Case {
        int code;
        uint16_t bios;
    };
    const Case cases[] = {{KEY_F(1), 0x3B00}, {KEY_F(10), 0x4400}, {KEY_UP, 0x4800},   {KEY_DOWN, 0x5000},
                          {KEY_LEFT, 0x4B00}, {KEY_RIGHT, 0x4D00}, {KEY_PPAGE, 0x4900}, {KEY_NPAGE, 0x5100},
                          {KEY_HOME, 0x4700}, {KEY_END, 0x4F00},   {KEY_IC, 0x5200},    {KEY_DC, 0x5300},
                          {KEY_BACKSPACE, 0x0E08}, {KEY_ENTER, 0x1C0D}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.code);
        const TerminalKey key = FromCursesKeyCode(c.code);
        ASSERT_EQ(key.kind, TerminalKey::Kind::kKey);
        EXPECT_EQ(key.key.Code(), c.bios);
    }
    // A resize is reported as its own kind, not as a key, and F11 has no mapping at all.
    EXPECT_EQ(FromCursesKeyCode(KEY_RESIZE).kind, TerminalKey::Kind::kResize);
    EXPECT_EQ(FromCursesKeyCode(KEY_F(11)).kind, TerminalKey::Kind::kNothing);
}

TEST(TerminalKeysTest, CharactersBecomeKeysWithTheirModifiers) {
    struct Case {
        char32_t character;
        bool with_alt;
        uint16_t bios;
        uint8_t shift_flags;
    };
    // Flag 04h marks Ctrl (3 is Ctrl+C), 08h marks Alt, whose keys have a zero low byte, and 02h
    // marks Shift for the capital 'A'.
    const Case cases[] = {
        {13, false, 0x1C0D, 0},    {27, false, 0x011B, 0},   {127, false, 0x0E08, 0}, {9, false, 0x0F09, 0},
        {3, false, 0x2E03, 0x04},  {'q', true, 0x1000, 0x08}, {'I', true, 0x1700, 0x08}, {'a', false, 0x1E61, 0},
        {'A', false, 0x1E41, 0x02}, {U'\u00E6', false, 0x0091, 0},  // ae ligature, code page 437 91h
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.character));
        const TerminalKey key = FromTerminalCharacter(c.character, c.with_alt);
        ASSERT_EQ(key.kind, TerminalKey::Kind::kKey);
        EXPECT_EQ(key.key.Code(), c.bios);
        EXPECT_EQ(key.key.shift_flags, c.shift_flags);
    }
    EXPECT_EQ(FromTerminalCharacter(28, false).kind, TerminalKey::Kind::kCtrlBreak);  // Ctrl+backslash
    // Alt with a digit gives nothing, as only letters make Alt keys.
    EXPECT_EQ(FromTerminalCharacter('1', true).kind, TerminalKey::Kind::kNothing);
    // A character outside code page 437 has no key.
    EXPECT_EQ(FromTerminalCharacter(U'\u4E00', false).kind, TerminalKey::Kind::kNothing);
}

// A byte with the eighth bit set that is no character is Alt with the key in the low seven
// bits; only letters make Alt keys.
TEST(TerminalKeysTest, EightBitBytesAreAltLetters) {
    struct Case {
        uint8_t byte;
        uint16_t bios;  // 0: no key
    };
    // The low seven bits pick the letter: F1h and D1h are 'q' and 'Q', both scan code 10h; B1h is
    // '1', 9Bh is escape, and 71h lacks the eighth bit.
    const Case cases[] = {{0xF1, 0x1000}, {0xD1, 0x1000}, {0xE1, 0x1E00}, {0xFA, 0x2C00},
                          {0xB1, 0},      {0x9B, 0},      {0x71, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.byte));
        const TerminalKey key = FromEightBitAlt(c.byte);
        if (c.bios == 0) {
            EXPECT_EQ(key.kind, TerminalKey::Kind::kNothing);
            continue;
        }
        ASSERT_EQ(key.kind, TerminalKey::Kind::kKey);
        EXPECT_EQ(key.key.Code(), c.bios);
        // Only the Alt bit is required; other flags are not checked.
        EXPECT_EQ(key.key.shift_flags & 0x08, 0x08);
    }
}

TEST(TerminalKeysTest, TheTerminalsReportSaysWhetherMetaSendsEscapeIsOn) {
    // Mode 1036 reports values 1 (set) and 3 (permanently set) as on, even with other answers
    // after them; 0, 2, 4 or no report at all are off.
    EXPECT_TRUE(machine::front::MetaSendsEscapeIsOn("\033[?1036;1$y\033[?62;4c"));
    EXPECT_TRUE(machine::front::MetaSendsEscapeIsOn("\033[?1036;3$y"));
    for (const char* off : {"\033[?1036;2$y", "\033[?1036;0$y", "\033[?1036;4$y", "\033[?62c", ""}) {
        EXPECT_FALSE(machine::front::MetaSendsEscapeIsOn(off)) << off;
    }
}

}  // namespace
