#include "tests/textui/text_screen_fixture.h"

#include <cstdio>
#include <map>
#include <sstream>
#include <stdexcept>

#include "machine/keyboard/keyboard.h"
#include "machine/machine.h"
#include "platform/memory.h"
#include "textui/raw_keyboard.h"
#include "textui/screen.h"

// Until the machine's own adapter answers here, a text-mode stand-in: the text buffer at
// B800h, the BIOS data area of an 80-column screen and the cursor services of interrupt 10h.
struct TextScreenTest::Devices {
    std::vector<uint8_t> text_buffer = std::vector<uint8_t>(0x8000, 0);
    uint8_t cursor_start = 6, cursor_end = 7;
    std::vector<std::vector<uint8_t>> screens_at_reads;
};

namespace {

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
        default: return std::string(1, static_cast<char>(character));
    }
}

constexpr uint16_t kCursorPositionOffset = 0x50;  // page 0 cursor: column, row

void SetBios(uint16_t offset, uint8_t value) { platform::WriteByte({platform::kBiosDataSegment, offset}, value); }
uint8_t Bios(uint16_t offset) { return platform::ReadByte({platform::kBiosDataSegment, offset}); }

}  // namespace

TextScreenTest::TextScreenTest(int rows) : devices_(std::make_shared<Devices>()) {
    machine::Bus& bus = pc_->bus;
    auto devices = devices_;
    machine::Bus::MemoryDevice text;
    text.read = [devices](uint32_t linear) { return devices->text_buffer[linear - 0xB8000]; };
    text.write = [devices](uint32_t linear, uint8_t value) { devices->text_buffer[linear - 0xB8000] = value; };
    bus.MapMemory(0xB8000, 0xBFFFF, text);

    SetBios(0x49, 3);
    platform::WriteWord({platform::kBiosDataSegment, 0x4A}, 80);
    SetBios(0x84, static_cast<uint8_t>(rows - 1));
    SetBios(0x62, 0);

    bus.SetService(0x10, [devices](platform::Registers& r) {
        switch (r.ah()) {
            case 0x01:
                devices->cursor_start = r.ch();
                devices->cursor_end = r.cl();
                break;
            case 0x02:
                SetBios(kCursorPositionOffset, r.dl());
                SetBios(kCursorPositionOffset + 1, r.dh());
                break;
            case 0x03:
                r.set_dl(Bios(kCursorPositionOffset));
                r.set_dh(Bios(kCursorPositionOffset + 1));
                r.set_ch(devices->cursor_start);
                r.set_cl(devices->cursor_end);
                break;
            case 0x0F:
                r.set_al(Bios(0x49));
                r.set_ah(80);
                r.set_bh(0);
                break;
            default:
                break;
        }
    });
    // The machine's keyboard answers; the screen is noted each time the program reads a key.
    bus.SetService(0x16, [devices, this](platform::Registers& r) {
        if (r.ah() == 0x00) devices->screens_at_reads.push_back(devices->text_buffer);
        pc_->keyboard->Service(r);
    });
    ResetScreenState();
    ClearPendingScanCode();
}

void TextScreenTest::Press(const machine::keyboard::BiosKey& key) {
    ASSERT_TRUE(pc_->keyboard->Press(key)) << "the keyboard buffer is full";
}

void TextScreenTest::PressCharacter(uint8_t character, uint8_t shift_flags) {
    machine::keyboard::BiosKey key = machine::keyboard::KeyForCharacter(character);
    key.shift_flags |= shift_flags;
    Press(key);
}

void TextScreenTest::PressText(const std::string& text) {
    for (const char character : text) PressCharacter(static_cast<uint8_t>(character));
}

void TextScreenTest::PressExtended(uint8_t scan_code) { Press({0, scan_code, 0, false}); }

void TextScreenTest::PressKeys(const std::string& script) {
    static const std::map<std::string, uint8_t> kExtended = {
        {"F1", 59}, {"Home", 71}, {"Up", 72}, {"Left", 75}, {"Right", 77},
        {"End", 79}, {"Down", 80}, {"Ins", 82}, {"Del", 83}, {"Alt+N", 0x31}};
    std::istringstream tokens(script);
    std::string token;
    while (tokens >> token) {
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
    std::vector<std::string> rows;
    for (int row = top; row <= bottom; ++row) {
        std::string line;
        for (int column = left; column <= right; ++column) {
            line += Readable(devices_->text_buffer[((row - 1) * 80 + column - 1) * 2]);
        }
        rows.push_back(line);
    }
    return rows;
}

std::vector<std::string> TextScreenTest::Attributes(int left, int top, int right, int bottom) const {
    return AttributeRows(devices_->text_buffer, left, top, right, bottom);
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
            std::snprintf(hex, sizeof hex, "%02X", cells[((row - 1) * 80 + column - 1) * 2 + 1]);
            line += hex;
        }
        rows.push_back(line);
    }
    return rows;
}

std::vector<uint8_t> TextScreenTest::AllCells() const { return devices_->text_buffer; }

void TextScreenTest::FillPattern() {
    const int rows = Bios(0x84) + 1;
    for (int row = 1; row <= rows; ++row) {
        for (int column = 1; column <= 80; ++column) {
            const std::size_t cell = static_cast<std::size_t>(((row - 1) * 80 + column - 1) * 2);
            devices_->text_buffer[cell] = static_cast<uint8_t>('a' + (row + column) % 26);
            devices_->text_buffer[cell + 1] = static_cast<uint8_t>((row * 7 + column) % 256);
        }
    }
}

uint8_t TextScreenTest::HardwareCursorColumn() const { return Bios(kCursorPositionOffset); }
uint8_t TextScreenTest::HardwareCursorRow() const { return Bios(kCursorPositionOffset + 1); }
uint8_t TextScreenTest::CursorStartLine() const { return devices_->cursor_start; }
