// A small program for end-to-end tests of the front ends: it draws a known text screen,
// shows the code and shift flags of every key it reads, switches to a graphics mode with a
// known picture on "g" and back on "t", and ends on Esc with a line on standard output, or
// on "x" with a fatal end (exit code 4). With the argument "/COUNTESC" Esc does not end it
// but is counted on row 4.

#include <algorithm>
#include <cstdio>
#include <iostream>
#include <string>
#include <vector>

#include "machine/boot/boot.h"
#include "platform/dos.h"
#include "platform/interrupts.h"
#include "platform/memory.h"

namespace {

void Put(int row, int column, uint8_t character, uint8_t attribute) {
    const auto offset = static_cast<uint16_t>((row * 80 + column) * 2);
    platform::WriteByte({platform::kColorTextSegment, offset}, character);
    platform::WriteByte({platform::kColorTextSegment, static_cast<uint16_t>(offset + 1)}, attribute);
}

void Write(int row, int column, const std::string& text, uint8_t attribute) {
    for (std::size_t i = 0; i < text.size(); ++i) Put(row, column + static_cast<int>(i), static_cast<uint8_t>(text[i]), attribute);
}

void SetMode(uint8_t mode) {
    platform::Registers registers;
    registers.ax = mode;
    platform::Interrupt(0x10, registers);
}

void DrawTextScreen() {
    Write(0, 0, "READY", 0x1E);
    Put(0, 10, 'X', 0xCF);
    Put(0, 11, 0xC9, 0x07);
    char columns[16];
    std::snprintf(columns, sizeof columns, "COLS %u", platform::ReadWord({platform::kBiosDataSegment, 0x4A}));
    Write(3, 0, columns, 0x07);
    platform::Registers cursor;
    cursor.ax = 0x0200;
    cursor.dx = 0x0507;  // row 5, column 7
    platform::Interrupt(0x10, cursor);
}

// Mode 13h in four quadrants of the default palette: red, blue / green, yellow.
void DrawPicture() {
    SetMode(0x13);
    for (int y = 0; y < 200; ++y) {
        uint8_t line[320];
        for (int x = 0; x < 320; ++x) line[x] = y < 100 ? (x < 160 ? 4 : 1) : (x < 160 ? 2 : 14);
        platform::CopyToMemory({platform::kGraphicsSegment, static_cast<uint16_t>(y * 320)}, line, sizeof line);
    }
}

void BrightBackgrounds() {
    platform::Registers registers;
    registers.ax = 0x1003;  // BL=0: attribute bit 7 brightens the background
    platform::Interrupt(0x10, registers);
}

int ProbeMain() {
    const std::vector<std::string> arguments = platform::ProgramArguments();
    const bool count_escapes = std::find(arguments.begin(), arguments.end(), "/COUNTESC") != arguments.end();
    int escapes = 0;
    BrightBackgrounds();
    DrawTextScreen();
    for (;;) {
        platform::Registers key;
        platform::Interrupt(0x16, key);
        if (key.ax == 0x011B && count_escapes) {
            Write(4, 0, "ESC " + std::to_string(++escapes), 0x07);
            continue;
        }
        if (key.ax == 0x011B) break;
        if (key.al() == 'g') {
            DrawPicture();
            continue;
        }
        if (key.al() == 'x') platform::Terminate(4);
        if (key.al() == 't') {
            SetMode(0x03);
            BrightBackgrounds();
            DrawTextScreen();
            continue;
        }
        char shown[32];
        std::snprintf(shown, sizeof shown, "KEY %04X FLAGS %02X", key.ax,
                      platform::ReadByte({platform::kBiosDataSegment, 0x17}));
        Write(2, 0, shown, 0x07);
    }
    platform::WriteStandardOutput("BYE\r\n");
    return 0;
}

}  // namespace

int main(int argc, char** argv, char** environment) {
    return machine::boot::Boot(argc, argv, environment, ProbeMain, std::cout, std::cerr);
}
