#include "machine/front/terminal_front_end.h"

#include <curses.h>

#include <algorithm>
#include <sys/ioctl.h>
#include <unistd.h>

#include <cerrno>
#include <clocale>
#include <cstdio>
#include <stdexcept>
#include <string>

#include "machine/front/code_page_437.h"
#include "machine/front/picture.h"
#include "machine/front/terminal_keys.h"
#include "machine/front/terminal_restore.h"
#include "machine/keyboard/keyboard.h"
#include "machine/machine.h"

namespace machine::front {

namespace {

// DOS colour number to ANSI colour number (the red and blue bits swap places).
constexpr short kAnsiOf[8] = {0, 4, 2, 6, 1, 5, 3, 7};

short Ansi16(int dos_colour) { return static_cast<short>(kAnsiOf[dos_colour & 7] + (dos_colour & 8)); }

int DirectColour(int dos_colour) {
    const Rgb rgb = TextColour(dos_colour);
    return rgb.red << 16 | rgb.green << 8 | rgb.blue;
}

// A terminal capability string, or "" when the terminal has none.
std::string Capability(const char* name) {
    const char* value = tigetstr(name);
    if (value == nullptr || value == reinterpret_cast<const char*>(-1)) return {};
    return value;
}

// Bytes for the terminal itself, past curses (which has flushed what it drew).
void WriteToTerminal(const std::string& bytes) {
    std::size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t count = write(STDOUT_FILENO, bytes.data() + done, bytes.size() - done);
        if (count <= 0) {
            if (count < 0 && errno == EINTR) continue;
            return;
        }
        done += static_cast<std::size_t>(count);
    }
}

}  // namespace

TerminalFrontEnd::TerminalFrontEnd(Machine& machine) : machine_(machine) {
    std::setlocale(LC_ALL, "");
    graphics_ = ChooseGraphicsProtocol(machine.settings.graphics);
    ArmTerminalRestore();
    screen_ = newterm(nullptr, stdout, stdin);
    if (screen_ == nullptr) {
        DisarmTerminalRestore();
        throw std::runtime_error("no terminal to show the screen in (VIZMOR_DISPLAY=headless runs without one)");
    }
    active_ = true;
    SetTerminalResetSequence(Capability("sgr0") + Capability("op") + Capability("cnorm") + Capability("rmkx") +
                             Capability("rmcup"));
    raw();
    noecho();
    nonl();
    keypad(stdscr, TRUE);
    set_escdelay(40);
    SetUpColours();
}

TerminalFrontEnd::~TerminalFrontEnd() { Shutdown(); }

void TerminalFrontEnd::Shutdown() {
    if (!active_) return;
    active_ = false;
    endwin();
    delscreen(screen_);
    screen_ = nullptr;
    DisarmTerminalRestore();
}

void TerminalFrontEnd::SetUpColours() {
    if (!has_colors() || start_color() == ERR) return;
    if (COLORS >= 0x1000000) {
        colour_mode_ = ColourMode::kDirect;
    } else if (COLORS >= 16 && can_change_color()) {
        colour_mode_ = ColourMode::kRedefined;
        for (int dos = 0; dos < 16; ++dos) {
            // Rounded up: the terminal scales 0..1000 back to 0..255 by truncation.
            const Rgb rgb = TextColour(dos);
            init_extended_color(Ansi16(dos), (rgb.red * 1000 + 254) / 255, (rgb.green * 1000 + 254) / 255,
                                (rgb.blue * 1000 + 254) / 255);
        }
    } else if (COLORS >= 16) {
        colour_mode_ = ColourMode::kSixteen;
    } else {
        colour_mode_ = ColourMode::kEight;
    }
    if (colour_mode_ == ColourMode::kEight || COLOR_PAIRS < 257) {
        colour_mode_ = ColourMode::kEight;
        for (int background = 0; background < 8; ++background) {
            for (int foreground = 0; foreground < 8; ++foreground) {
                init_extended_pair(1 + background * 8 + foreground, kAnsiOf[foreground], kAnsiOf[background]);
            }
        }
        return;
    }
    for (int attribute = 0; attribute < 256; ++attribute) {
        const int foreground = attribute & 15;
        const int background = attribute >> 4;
        if (colour_mode_ == ColourMode::kDirect) {
            init_extended_pair(1 + attribute, DirectColour(foreground), DirectColour(background));
        } else {
            init_extended_pair(1 + attribute, Ansi16(foreground), Ansi16(background));
        }
    }
}

short TerminalFrontEnd::PairFor(uint8_t attribute, bool monochrome, bool blink_enabled, int& extra) const {
    extra = A_NORMAL;
    if (monochrome) {
        // Normal, bright, reverse, underline and invisible, as a monochrome monitor shows them.
        const uint8_t bright = attribute & 0x08;
        switch (attribute & 0x77) {
            case 0x00: attribute = 0x00; break;
            case 0x70: attribute = 0x70; break;
            case 0x01: attribute = static_cast<uint8_t>(0x07 | bright); extra = A_UNDERLINE; break;
            default: attribute = static_cast<uint8_t>(0x07 | bright); break;
        }
    } else if (blink_enabled) {
        if (attribute & 0x80) extra |= A_BLINK;
        attribute &= 0x7F;
    }
    if (colour_mode_ != ColourMode::kEight) return static_cast<short>(1 + attribute);
    if (attribute & 0x08) extra |= A_BOLD;
    return static_cast<short>(1 + ((attribute >> 4) & 7) * 8 + (attribute & 7));
}

void TerminalFrontEnd::DrawText(const vga::TextSnapshot& screen) {
    const int rows = std::min(screen.rows, LINES);
    const int columns = std::min(screen.columns, COLS);
    erase();
    for (int row = 0; row < rows; ++row) {
        for (int column = 0; column < columns; ++column) {
            const vga::TextCell& cell = screen.cells[static_cast<std::size_t>(row) * screen.columns + column];
            int extra = A_NORMAL;
            int pair = PairFor(cell.attribute, screen.monochrome, screen.blink_enabled, extra);
            const wchar_t text[2] = {static_cast<wchar_t>(Cp437ToUnicode(cell.character)), 0};
            cchar_t glyph;
            setcchar(&glyph, text, static_cast<attr_t>(extra), 0, &pair);
            mvadd_wch(row, column, &glyph);
        }
    }
    const bool cursor_inside = screen.cursor_row < rows && screen.cursor_column < columns;
    if (!screen.cursor_visible || !cursor_inside) {
        curs_set(0);
    } else {
        // A cursor over half the cell or more is a block; the usual two scan lines an underline.
        const bool block = screen.cursor_end - screen.cursor_start + 1 >= screen.character_height / 2;
        if (curs_set(block ? 2 : 1) == ERR) curs_set(1);
        move(screen.cursor_row, screen.cursor_column);
    }
}

void TerminalFrontEnd::Present() {
    if (!active_ || !machine_.vga) return;
    MarkPresented();
    const vga::Adapter& adapter = *machine_.vga;
    if (adapter.Generation() == shown_generation_) return;
    shown_generation_ = adapter.Generation();
    if (adapter.InTextMode()) {
        if (!shown_text_) {
            // Whatever the picture left on the terminal goes.
            if (graphics_ == GraphicsProtocol::kKitty) WriteToTerminal("\033_Ga=d,q=2\033\\");
            clearok(curscr, TRUE);
        }
        shown_text_ = true;
        DrawText(adapter.SnapshotText());
        refresh();
    } else {
        DrawGraphics(adapter.RenderFrame());
    }
}

CellArea TerminalFrontEnd::PictureArea() const {
    // Off the last row: a picture that touches it scrolls the terminal.
    CellArea area;
    area.columns = std::max(1, COLS);
    area.rows = std::max(1, LINES - 1);
    winsize size{};
    if (ioctl(STDOUT_FILENO, TIOCGWINSZ, &size) == 0 && size.ws_col > 0 && size.ws_row > 0 && size.ws_xpixel > 0 &&
        size.ws_ypixel > 0) {
        area.cell_width = std::max(1, size.ws_xpixel / size.ws_col);
        area.cell_height = std::max(1, size.ws_ypixel / size.ws_row);
    }
    return area;
}

void TerminalFrontEnd::DrawGraphics(const vga::Frame& frame) {
    if (shown_text_) {
        erase();
        curs_set(0);
        refresh();
        shown_text_ = false;
    }
    if (frame.width <= 0 || frame.height <= 0) return;
    const CellArea area = PictureArea();
    std::string bytes = "\033[1;1H";
    switch (graphics_) {
        case GraphicsProtocol::kSixel: {
            int width = 0, height = 0;
            FitFrame(frame, area, width, height);
            bytes += EncodeSixel(ScaleFrame(frame, width, height));
            break;
        }
        case GraphicsProtocol::kKitty: bytes += "\033_Ga=d,q=2\033\\" + EncodeKitty(frame, area); break;
        case GraphicsProtocol::kSymbols: bytes += EncodeSymbols(frame, area); break;
    }
    WriteToTerminal(bytes);
}

void TerminalFrontEnd::KeyboardIdle(bool must_wait) {
    PresentForKeyboard(must_wait && machine_.keyboard->Empty());
    ReadKeys(must_wait);
}

void TerminalFrontEnd::ReadKeys(bool must_wait) {
    if (!active_) return;
    keyboard::Keyboard& keyboard = *machine_.keyboard;
    bool wait = must_wait && keyboard.Empty();
    while (!keyboard.Full()) {
        timeout(wait ? -1 : 0);
        wint_t character = 0;
        const int status = get_wch(&character);
        if (status == ERR) {
            if (wait) continue;  // interrupted by a signal: keep waiting
            break;
        }
        TerminalKey key;
        if (status == KEY_CODE_YES) {
            key = FromCursesKeyCode(static_cast<int>(character));
        } else if (character == 27) {
            // Escape then a character at once is Alt with that character; nothing is Esc.
            timeout(0);
            wint_t next = 0;
            const int next_status = get_wch(&next);
            if (next_status == OK) {
                key = FromTerminalCharacter(static_cast<char32_t>(next), true);
            } else {
                if (next_status == KEY_CODE_YES) unget_wch(next);
                key = FromTerminalCharacter(27, false);
            }
        } else {
            key = FromTerminalCharacter(static_cast<char32_t>(character), false);
        }
        switch (key.kind) {
            case TerminalKey::Kind::kKey: keyboard.Press(key.key); break;
            case TerminalKey::Kind::kCtrlBreak: keyboard.PressCtrlBreak(); break;
            case TerminalKey::Kind::kResize:
                shown_generation_ = ~uint64_t{0};
                clearok(curscr, TRUE);
                Present();
                break;
            case TerminalKey::Kind::kNothing: break;
        }
        if (!keyboard.Empty()) wait = false;
    }
}

void TerminalFrontEnd::Tone(uint32_t hertz) {
    if (active_ && hertz > 0) beep();
}

}  // namespace machine::front
