#pragma once
// A machine in 80-column colour text mode with the screen module started, keys pressed into
// its keyboard by the test, and helpers that read the text buffer back as characters and
// attributes for comparison with literal screens.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "machine/keyboard/bios_key.h"
#include "machine/keyboard/keyboard.h"
#include "tests/support/test_machine.h"

class TextScreenTest : public ::testing::Test {
protected:
    TextScreenTest();

    // Keys for the keyboard BIOS: a character, or an extended key by its scan code.
    void Press(const machine::keyboard::BiosKey& key);
    void PressCharacter(uint8_t character, uint8_t shift_flags = 0);
    void PressText(const std::string& text);
    void PressExtended(uint8_t scan_code);
    bool KeysLeft();
    // Presses keys named by blank-separated tokens: Enter Esc Backspace ShiftBackspace Home End
    // Up Down Left Right Ins Del F1 Alt+N, or "type:TEXT" for each character of TEXT.
    void PressKeys(const std::string& script);

    // The screen rows (top..bottom, 1-based, inclusive) between columns left..right as
    // characters (frame characters in UTF-8), and as two hex digits of attribute per cell.
    std::vector<std::string> Text(int left, int top, int right, int bottom) const;
    std::vector<std::string> Attributes(int left, int top, int right, int bottom) const;
    // The same for the screen as it was when the program read its n-th key (0-based).
    std::vector<std::string> TextAtKey(int n, int left, int top, int right, int bottom) const;
    std::vector<std::string> AttributesAtKey(int n, int left, int top, int right, int bottom) const;
    // Everything: characters and attributes of the whole screen.
    std::vector<uint8_t> AllCells() const;
    // Fills the screen with a recognisable pattern: row r, column c holds 'a' + (r + c) % 26
    // in attribute (r * 7 + c) % 256.
    void FillPattern();

    uint8_t HardwareCursorColumn() const;  // 0-based, from the BIOS data area
    uint8_t HardwareCursorRow() const;
    uint8_t CursorStartLine() const;

    static std::vector<std::string> TextRows(const std::vector<uint8_t>& cells, int left, int top, int right,
                                             int bottom);
    static std::vector<std::string> AttributeRows(const std::vector<uint8_t>& cells, int left, int top, int right,
                                                  int bottom);

    struct Devices;
    test_support::TestMachine pc_;
    std::shared_ptr<Devices> devices_;
};
