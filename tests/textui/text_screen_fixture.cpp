/*
 * Gives screen tests a machine whose keyboard interrupt 16h is wrapped: each wait-for-key call (AH
 * = 00h) first copies the whole colour text buffer into a list, then hands the request to the
 * emulated keyboard. Keys are queued into the keyboard buffer before the code under test runs,
 * through single keys, characters, or a blank-separated script. The read-back helpers cut a
 * 1-based, inclusive rectangle out of either the live buffer or the n-th snapshot. Every cell is a
 * character byte followed by an attribute byte, in rows of 80 columns.
 */
#include "tests/textui/text_screen_fixture.h"

#include <cstdio>
#include <map>
#include <sstream>
#include <stdexcept>

#include "machine/keyboard/keyboard.h"
#include "machine/machine.h"
#include "platform/interrupts.h"
#include "platform/memory.h"
#include "textui/text_mode.h"

// Each key read through the keyboard BIOS is noted with the screen as it was then.
struct TextScreenTest::Devices {
    // One full buffer copy per AH = 00h read, in the order the reads happened. TextAtKey's n
    // indexes this list.
    std::vector<std::vector<uint8_t>> screens_at_reads;
};

namespace {

constexpr int kColumns = 80;
// In the BIOS data area, the column is the byte at 50h and the row the byte at 51h.
constexpr uint16_t kCursorPositionOffset = 0x50;  // page 0 cursor: column, row
// 32 KB is more than any 80-column text screen the tests use; 50 rows take 8000 bytes.
constexpr std::size_t kTextBufferBytes = 0x8000;

uint8_t Bios(uint16_t offset) { return platform::ReadByte({platform::kBiosDataSegment, offset}); }

// Always copies from the colour text segment, so a screen drawn in the monochrome segment is not
// seen.
std::vector<uint8_t> TextBuffer() {
    std::vector<uint8_t> cells(kTextBufferBytes);
    platform::CopyFromMemory(cells.data(), {platform::kColorTextSegment, 0}, cells.size());
    return cells;
}

// The frame characters as UTF-8, so that literal screens read as they look.
std::string Readable(uint8_t character) {
    switch (character) {
        case 196: return "\u2500";
        case 179: return "\u2502";
        case 192: return "\u2514";
        case 217: return "\u2518";
        case 218: return "\u250C";
        case 191: return "\u2510";
        case 195: return "\u251C";
        case 180: return "\u2524";
        case 205: return "\u2550";
        case 186: return "\u2551";
        case 200: return "\u255A";
        case 188: return "\u255D";
        case 201: return "\u2554";
        case 187: return "\u2557";
        case 204: return "\u2560";
        case 185: return "\u2563";
        // Any other byte, including high bytes not listed, is passed through as that single raw
        // byte.
        default: return std::string(1, static_cast<char>(character));
    }
}

}  // namespace

// The lambda holds its own copy of the shared pointer, so the snapshot list lives as long as the
// service does. pc_ is declared before devices_, so the machine already exists here.
TextScreenTest::TextScreenTest() : devices_(std::make_shared<Devices>()) {
    auto devices = devices_;
    pc_->bus.SetService(0x16, [devices, this](platform::Registers& r) {
        // Only waiting reads are recorded, not key checks, and the copy is taken before the
        // keyboard answers. Each snapshot therefore shows the screen as the program left it just
        // before it received that key.
        if (r.ah() == 0x00) devices->screens_at_reads.push_back(TextBuffer());
        pc_->keyboard->Service(r);
    });
    // InitScreen runs only after the wrapper is installed, so any key reads it makes are recorded
    // too.
    InitScreen();
}

void TextScreenTest::Press(const machine::keyboard::BiosKey& key) {
    // A failed ASSERT returns from Press alone and is recorded as a fatal failure of the test.
    ASSERT_TRUE(pc_->keyboard->Press(key)) << "the keyboard buffer is full";
}

void TextScreenTest::PressCharacter(uint8_t character, uint8_t shift_flags) {
    machine::keyboard::BiosKey key = machine::keyboard::KeyForCharacter(character);
    // Extra shift flags are OR-ed into those the character already needs. ShiftBackspace passes
    // 02h here.
    key.shift_flags |= shift_flags;
    Press(key);
}

void TextScreenTest::PressText(const std::string& text) {
    // The cast keeps characters above 127 from turning negative before they are looked up.
    for (const char character : text) PressCharacter(static_cast<uint8_t>(character));
}

void TextScreenTest::PressExtended(uint8_t scan_code) { Press({0, scan_code, 0, false}); }

// Tokens are split at blanks, so "type:" text cannot contain a blank. An unknown token throws
// invalid_argument after any earlier tokens have already been pressed.
void TextScreenTest::PressKeys(const std::string& script) {
    static const std::map<std::string, uint8_t> kExtended = {
        {"F1", 59}, {"Home", 71}, {"Up", 72}, {"Left", 75}, {"Right", 77},
        {"End", 79}, {"Down", 80}, {"Ins", 82}, {"Del", 83}, {"Alt+N", 0x31}};
    std::istringstream tokens(script);
    std::string token;
    while (tokens >> token) {
        // rfind at position 0 tests for the prefix. "type:" with nothing after it presses no key.
        if (token.rfind("type:", 0) == 0) PressText(token.substr(5));
        else if (token == "Enter") PressCharacter(13);
        else if (token == "Esc") PressCharacter(27);
        else if (token == "Backspace") PressCharacter(8);
        else if (token == "ShiftBackspace") PressCharacter(8, 0x02);
        else if (kExtended.count(token) != 0) PressExtended(kExtended.at(token));
        else throw std::invalid_argument("unknown key " + token);
    }
}

bool TextScreenTest::KeysLeft() { return !pc_->keyboard->Empty(); }

std::vector<std::string> TextScreenTest::Text(int left, int top, int right, int bottom) const {
    return TextRows(TextBuffer(), left, top, right, bottom);
}

std::vector<std::string> TextScreenTest::TextAtKey(int n, int left, int top, int right, int bottom) const {
    // at() throws out_of_range when the program has made fewer than n + 1 waiting reads.
    return TextRows(devices_->screens_at_reads.at(static_cast<std::size_t>(n)), left, top, right, bottom);
}

std::vector<std::string> TextScreenTest::TextRows(const std::vector<uint8_t>& cells, int left, int top, int right,
                                                  int bottom) {
    std::vector<std::string> rows;
    for (int row = top; row <= bottom; ++row) {
        std::string line;
        for (int column = left; column <= right; ++column) {
            // Columns and rows are 1-based; for example, row 2, column 3 is at byte ((1 × 80) + 2)
            // × 2 = 164. The rectangle must lie within the copied buffer.
            line += Readable(cells[static_cast<std::size_t>(((row - 1) * kColumns + column - 1) * 2)]);
        }
        rows.push_back(line);
    }
    return rows;
}

std::vector<std::string> TextScreenTest::Attributes(int left, int top, int right, int bottom) const {
    return AttributeRows(TextBuffer(), left, top, right, bottom);
}

std::vector<std::string> TextScreenTest::AttributesAtKey(int n, int left, int top, int right, int bottom) const {
    return AttributeRows(devices_->screens_at_reads.at(static_cast<std::size_t>(n)), left, top, right, bottom);
}

std::vector<std::string> TextScreenTest::AttributeRows(const std::vector<uint8_t>& cells, int left, int top,
                                                       int right, int bottom) {
    std::vector<std::string> rows;
    for (int row = top; row <= bottom; ++row) {
        std::string line;
        for (int column = left; column <= right; ++column) {
            char hex[3];
            // Three bytes hold two upper-case hex digits and the terminator.
            std::snprintf(hex, sizeof hex, "%02X", cells[static_cast<std::size_t>(((row - 1) * kColumns + column - 1) * 2 + 1)]);
            line += hex;
        }
        rows.push_back(line);
    }
    return rows;
}

std::vector<uint8_t> TextScreenTest::AllCells() const { return TextBuffer(); }

void TextScreenTest::FillPattern() {
    // BIOS byte 84h holds the row count minus one, so a 25-line screen gives 24 + 1 rows.
    const int rows = Bios(0x84) + 1;
    std::vector<uint8_t> cells(static_cast<std::size_t>(rows * kColumns * 2));
    for (int row = 1; row <= rows; ++row) {
        for (int column = 1; column <= kColumns; ++column) {
            const std::size_t cell = static_cast<std::size_t>(((row - 1) * kColumns + column - 1) * 2);
            // For example, row 1, column 1 holds 'c' in attribute 08h.
            cells[cell] = static_cast<uint8_t>('a' + (row + column) % 26);
            cells[cell + 1] = static_cast<uint8_t>((row * 7 + column) % 256);
        }
    }
    // Only the visible rows are written, and the rest of the text segment keeps its contents.
    platform::CopyToMemory({platform::kColorTextSegment, 0}, cells.data(), cells.size());
}

uint8_t TextScreenTest::HardwareCursorColumn() const { return Bios(kCursorPositionOffset); }
uint8_t TextScreenTest::HardwareCursorRow() const { return Bios(kCursorPositionOffset + 1); }
// Video BIOS function 03h reports the start line in CH, and bit 5 is set while the cursor is
// hidden.
uint8_t TextScreenTest::CursorStartLine() const {
    platform::Registers registers;
    registers.ax = 0x0300;
    platform::Interrupt(0x10, registers);
    return registers.ch();
}
