#include "machine/front/screen_files.h"

#include <cerrno>
#include <cstring>
#include <fstream>

#include "machine/front/code_page_437.h"
#include "machine/machine.h"
#include "machine/program_end.h"

namespace machine::front {

namespace {

[[noreturn]] void CannotWrite(const std::string& path, const std::string& why) {
    throw ProgramEnd{3, "key script: cannot write " + path + ": " + why};
}

}  // namespace

std::string TextDump(const vga::TextSnapshot& screen) {
    std::string text;
    for (int row = 0; row < screen.rows; ++row) {
        for (int column = 0; column < screen.columns; ++column) {
            AppendUtf8(text, Cp437ToUnicode(screen.cells[row * screen.columns + column].character));
        }
        text += '\n';
    }
    return text;
}

std::string AttributeDump(const vga::TextSnapshot& screen) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string text;
    for (int row = 0; row < screen.rows; ++row) {
        for (int column = 0; column < screen.columns; ++column) {
            const uint8_t attribute = screen.cells[row * screen.columns + column].attribute;
            text += kHex[attribute >> 4];
            text += kHex[attribute & 15];
        }
        text += '\n';
    }
    return text;
}

void WriteScreenFile(Machine& machine, ScriptStep::Kind kind, const std::string& path) {
    (void)machine;
    (void)kind;
    CannotWrite(path, "no video adapter on this machine");
}

}  // namespace machine::front
