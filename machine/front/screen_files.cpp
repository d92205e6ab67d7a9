/*
 * Produces the three kinds of screen file a key script asks for. The text and attribute dumps come
 * from the adapter's text snapshot. The PNG is drawn with the console font in a text mode, or
 * rendered by the adapter in a graphics mode. Any failure to write ends the run through
 * CannotWrite, which throws a ProgramEnd carrying 3 and a message naming the path.
 */
#include "machine/front/screen_files.h"

#include <cerrno>
#include <cstring>
#include <fstream>

#include "machine/front/code_page_437.h"
#include "machine/front/console_font.h"
#include "machine/front/picture.h"
#include "machine/machine.h"
#include "machine/program_end.h"

namespace machine::front {

namespace {

[[noreturn]] void CannotWrite(const std::string& path, const std::string& why) {
    throw ProgramEnd{3, "key script: cannot write " + path + ": " + why};
}

void WriteFile(const std::string& path, const std::string& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    out.close();
    // The stream state is checked after close, so a failure on open, on write or while flushing at
    // close is caught alike.
    if (!out) CannotWrite(path, std::strerror(errno));
}

}  // namespace

std::string TextDump(const vga::TextSnapshot& screen) {
    std::string text;
    for (int row = 0; row < screen.rows; ++row) {
        for (int column = 0; column < screen.columns; ++column) {
            // Each cell's byte goes through code page 437 and is appended as UTF-8, so a line can
            // hold more bytes than it has columns.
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
            // High nibble first: attribute 0x1E is written as "1E".
            text += kHex[attribute >> 4];
            text += kHex[attribute & 15];
        }
        text += '\n';
    }
    return text;
}

void WriteScreenFile(Machine& machine, ScriptStep::Kind kind, const std::string& path) {
    const vga::Adapter& adapter = *machine.vga;
    if (kind == ScriptStep::Kind::kWritePng) {
        std::string error;
        vga::Frame frame;
        // A text mode is drawn with the console font that matches its character height; if that
        // font cannot be loaded, the run ends.
        if (adapter.InTextMode()) {
            const vga::TextSnapshot screen = adapter.SnapshotText();
            const std::optional<ConsoleFont> font = ConsoleFont::Load(ConsoleFontHeightFor(screen.character_height), error);
            if (!font) CannotWrite(path, error);
            frame = RenderTextScreen(screen, *font);
        } else {
            frame = adapter.RenderFrame();
        }
        if (!WritePng(path, frame, error)) CannotWrite(path, error);
        return;
    }
    // The text and attribute dumps do not check InTextMode; they use the snapshot as the adapter
    // gives it.
    const vga::TextSnapshot screen = adapter.SnapshotText();
    WriteFile(path, kind == ScriptStep::Kind::kWriteText ? TextDump(screen) : AttributeDump(screen));
}

}  // namespace machine::front
