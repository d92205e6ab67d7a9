/*
 * Shows the machine in a terminal through curses and reads keys back from it. Text modes are drawn
 * cell by cell in a colour mode chosen to suit the terminal, and graphics modes are written
 * straight to the terminal as sixel, kitty or symbol pictures. The constructor queries the
 * terminal before curses starts, arms a reset sequence, and picks the colour pairs that StyleFor
 * later selects. Present redraws only when the adapter's generation differs from the one last
 * shown. ReadKeys turns curses codes, Escape prefixes and UTF-8 sequences into BIOS key presses,
 * using ungetch to push back bytes that belong to the next key.
 */
#include "machine/front/terminal_front_end.h"

#include <curses.h>

#include <langinfo.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <clocale>
#include <cstdio>
#include <cwchar>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

#include "machine/front/cell_look.h"
#include "machine/front/code_page_437.h"
#include "machine/front/picture.h"
#include "machine/front/terminal_keys.h"
#include "machine/front/terminal_query.h"
#include "machine/front/terminal_restore.h"
#include "machine/keyboard/keyboard.h"
#include "machine/machine.h"

namespace machine::front {

namespace {

// The fewest rows the terminal must have: a text screen of 25 rows, and the graphics
// modes, shown in as many (a text screen of 43 or 50 rows needs that many).
constexpr int kFewestRows = 25;

// The longest single getch wait, in milliseconds, while the program blocks for a key.
constexpr int kWaitSliceMs = 100;

// DOS colour number to ANSI colour number (the red and blue bits swap places).
constexpr short kAnsiOf[8] = {0, 4, 2, 6, 1, 5, 3, 7};

// Bit 3, brightness, passes through unchanged: DOS colour 9 maps to ANSI 4 + 8 = 12.
short Ansi16(int dos_colour) { return static_cast<short>(kAnsiOf[dos_colour & 7] + (dos_colour & 8)); }

int DirectColour(int dos_colour) {
    const Rgb rgb = TextColour(dos_colour);
    // Packed as 0xRRGGBB, the colour number used in the kDirect mode, where COLORS reaches
    // 0x1000000.
    return rgb.red << 16 | rgb.green << 8 | rgb.blue;
}

// A terminal capability string, or "" when the terminal has none.
std::string Capability(const char* name) {
    const char* value = tigetstr(name);
    // tigetstr returns -1 cast to a pointer for a name that is not a string capability, and null
    // for a capability the terminal lacks; both become "".
    if (value == nullptr || value == reinterpret_cast<const char*>(-1)) return {};
    return value;
}

// Bytes for the terminal itself, past curses (which has flushed what it drew).
void WriteToTerminal(const std::string& bytes) {
    std::size_t done = 0;
    while (done < bytes.size()) {
        // A short write continues from where it stopped and an interrupted write is retried; any
        // other error, or a write of zero bytes, gives up silently.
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
    // The locale must come from the environment before curses starts for wide characters to work;
    // nl_langinfo then tells whether keyboard bytes arrive as UTF-8.
    std::setlocale(LC_ALL, "");
    utf8_ = std::string_view(nl_langinfo(CODESET)) == "UTF-8";
    // The terminal is queried before newterm takes over input; its answers decide the graphics
    // protocol and whether meta-sends-escape has to be switched on for this run.
    const std::string answers =
        AskTerminal(std::string(kMetaSendsEscapeQuery) + GraphicsQueries(machine.settings.graphics));
    graphics_ = ChooseGraphicsProtocol(machine.settings.graphics, answers);
    meta_sends_escape_set_ = !MetaSendsEscapeIsOn(answers);
    // The restore is armed before newterm and disarmed on each path that gives the terminal back:
    // here when newterm fails, and in Shutdown.
    ArmTerminalRestore();
    screen_ = newterm(nullptr, stdout, stdin);
    if (screen_ == nullptr) {
        DisarmTerminalRestore();
        throw std::runtime_error("no terminal to show the screen in (VIZMOR_DISPLAY=headless runs without one)");
    }
    active_ = true;
    // Each capability may be empty; the meta-sends-escape reset is added only if this run turned
    // that setting on.
    SetTerminalResetSequence(Capability("sgr0") + Capability("op") + Capability("cnorm") + Capability("rmkx") +
                             Capability("rmcup") + (meta_sends_escape_set_ ? kMetaSendsEscapeOff : ""));
    if (meta_sends_escape_set_) WriteToTerminal(kMetaSendsEscapeOn);
    // raw delivers Ctrl+C and similar keys to getch as characters, noecho keeps typed keys off the
    // screen, nonl leaves Return as a carriage return, and keypad lets curses decode arrow and
    // function keys into KEY_ codes.
    raw();
    noecho();
    nonl();
    keypad(stdscr, TRUE);
    // Bounds, at 40 ms, how long curses waits after Escape to tell a lone Esc from the start of a
    // key sequence.
    set_escdelay(40);
    SetUpColours();
}

TerminalFrontEnd::~TerminalFrontEnd() { Shutdown(); }

void TerminalFrontEnd::Shutdown() {
    // The flag makes a second call, such as the destructor running after an explicit Shutdown, do
    // nothing.
    if (!active_) return;
    active_ = false;
    endwin();
    delscreen(screen_);
    screen_ = nullptr;
    // Written after endwin, outside curses, to undo the sequence the constructor wrote.
    if (meta_sends_escape_set_) WriteToTerminal(kMetaSendsEscapeOff);
    DisarmTerminalRestore();
}

void TerminalFrontEnd::SetUpColours() {
    colour_mode_ = ColourMode::kNone;
    // Without colours, or with fewer than eight, StyleFor falls back to reverse, bold and
    // underline.
    if (!has_colors() || start_color() == ERR || COLORS < 8) return;
    // A COLORS value of 2^24 means the terminal takes 24-bit RGB values as colour numbers.
    if (COLORS >= 0x1000000) {
        colour_mode_ = ColourMode::kDirect;
    } else if (COLORS >= 16 && can_change_color()) {
        colour_mode_ = ColourMode::kRedefined;
        // The 16 palette slots are redefined to the text colours. For 0xAA, (170 × 1000 + 254) /
        // 255 = 667, which truncates back to 667 × 255 / 1000 = 170; the unrounded 666 would come
        // back as 169.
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
    // Too few pairs for all 256 attributes drops the mode to eight colours: 64 pairs numbered 1 +
    // background × 8 + foreground, with brightness shown as bold in StyleFor.
    if (colour_mode_ == ColourMode::kEight || COLOR_PAIRS < 257) {
        colour_mode_ = ColourMode::kEight;
        for (int background = 0; background < 8; ++background) {
            for (int foreground = 0; foreground < 8; ++foreground) {
                init_extended_pair(1 + background * 8 + foreground, kAnsiOf[foreground], kAnsiOf[background]);
            }
        }
        return;
    }
    // Pair 1 + attribute for every attribute byte, leaving pair 0, the terminal default, unused;
    // here bit 7 selects backgrounds 8 to 15, and StyleFor masks it when blink is on.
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

struct TerminalFrontEnd::CellStyle {
    int pair = 0;
    attr_t attributes = A_NORMAL;
    bool hidden = false;
};

// Turns an attribute into a curses colour pair and video attributes for the colour mode chosen at
// start-up.
TerminalFrontEnd::CellStyle TerminalFrontEnd::StyleFor(uint8_t attribute, const vga::TextSnapshot& screen) const {
    CellStyle style;
    // On a colour screen with blink enabled, bit 7 makes the cell blink; the same bit is masked
    // out of the colours further down.
    if (screen.blink_enabled && !screen.monochrome && (attribute & 0x80)) style.attributes |= A_BLINK;
    if (colour_mode_ == ColourMode::kNone) {
        const CellLook look =
            screen.monochrome ? MonochromeLook(attribute) : ColourlessLook(attribute, screen.blink_enabled);
        style.hidden = look.hidden;
        if (look.reverse) style.attributes |= A_REVERSE;
        if (look.bright) style.attributes |= A_BOLD;
        if (look.underline) style.attributes |= A_UNDERLINE;
        return style;
    }
    if (screen.monochrome) {
        // Normal, bright, reverse, underline and invisible, as a monochrome monitor shows them.
        const CellLook look = MonochromeLook(attribute);
        // On a monochrome screen the look is reduced to a colour attribute, and only underline
        // remains a video attribute.
        attribute = ColourAttributeFor(look);
        if (look.underline) style.attributes |= A_UNDERLINE;
    } else if (screen.blink_enabled) {
        attribute &= 0x7F;
    }
    if (colour_mode_ != ColourMode::kEight) {
        style.pair = 1 + attribute;
        return style;
    }
    if (attribute & 0x08) style.attributes |= A_BOLD;
    // For example, attribute 0x1E in eight-colour mode gets bold from bit 3 and pair 1 + 1 × 8 + 6
    // = 15.
    style.pair = 1 + ((attribute >> 4) & 7) * 8 + (attribute & 7);
    return style;
}

void TerminalFrontEnd::DrawText(const vga::TextSnapshot& screen) {
    // The drawn area is clipped to the terminal's current size, LINES by COLS.
    const int rows = std::min(screen.rows, LINES);
    const int columns = std::min(screen.columns, COLS);
    erase();
    for (int row = 0; row < rows; ++row) {
        for (int column = 0; column < columns; ++column) {
            const vga::TextCell& cell = screen.cells[static_cast<std::size_t>(row) * screen.columns + column];
            CellStyle style = StyleFor(cell.attribute, screen);
            // Cells with the hidden look, which is set only when colours are unavailable, are
            // drawn as blanks.
            const char32_t character = style.hidden ? U' ' : Cp437ToUnicode(cell.character);
            const wchar_t text[2] = {static_cast<wchar_t>(character), 0};
            cchar_t glyph;
            // The pair goes through setcchar's last argument as an int, so pair numbers beyond the
            // short range still work; the short argument stays 0.
            setcchar(&glyph, text, style.attributes, 0, &style.pair);
            mvadd_wch(row, column, &glyph);
        }
    }
    const bool cursor_inside = screen.cursor_row < rows && screen.cursor_column < columns;
    if (!screen.cursor_visible || !cursor_inside) {
        curs_set(0);
    } else {
        // A cursor over half the cell or more is a block; the usual two scan lines an underline.
        const bool block = screen.cursor_end - screen.cursor_start + 1 >= screen.character_height / 2;
        // If the terminal refuses the very visible cursor, the normal one is used instead.
        if (curs_set(block ? 2 : 1) == ERR) curs_set(1);
        move(screen.cursor_row, screen.cursor_column);
    }
}

void TerminalFrontEnd::Present() {
    if (!active_ || !machine_.vga) return;
    // Marked even when only the size notice is shown, so idle presents stay throttled while the
    // terminal is too small.
    MarkPresented();
    if (TooSmall()) {
        ShowSizeNotice();
        return;
    }
    notice_rows_ = 0;
    const vga::Adapter& adapter = *machine_.vga;
    // Skips the redraw when the generation equals the one last drawn; a resize or the size notice
    // sets shown_generation_ to all ones, which forces the next redraw.
    if (adapter.Generation() == shown_generation_) return;
    shown_generation_ = adapter.Generation();
    if (adapter.InTextMode()) {
        LeaveGraphics();
        DrawText(adapter.SnapshotText());
        refresh();
    } else {
        // DrawGraphics writes straight to the terminal, so no curses refresh follows.
        DrawGraphics(adapter.RenderFrame());
    }
}

void TerminalFrontEnd::LeaveGraphics() {
    if (shown_text_) return;
    // Whatever the picture left on the terminal goes.
    if (graphics_ == GraphicsProtocol::kKitty) WriteToTerminal("\033_Ga=d,q=2\033\\");
    // clearok makes the next refresh repaint the whole terminal, because curses does not know what
    // the picture wrote over.
    clearok(curscr, TRUE);
    shown_text_ = true;
}

int TerminalFrontEnd::RowsNeeded() const {
    const vga::Adapter& adapter = *machine_.vga;
    // A 50-row text mode needs 50 rows; a graphics mode needs 25.
    return adapter.InTextMode() ? std::max(kFewestRows, adapter.SnapshotText().rows) : kFewestRows;
}

bool TerminalFrontEnd::TooSmall() const { return LINES < RowsNeeded() || COLS < machine_.settings.columns; }

void TerminalFrontEnd::ShowSizeNotice() {
    // Shown again when the screen it asks room for changes (25 rows, then 50).
    const int rows = RowsNeeded();
    // The notice is redrawn only when the number of rows it asks for changes, not at every
    // present.
    if (notice_rows_ == rows) return;
    notice_rows_ = rows;
    LeaveGraphics();
    erase();
    curs_set(0);
    const std::string notice = "Make the terminal at least " + std::to_string(machine_.settings.columns) + " x " +
                               std::to_string(rows) + " to go on";
    // The length is capped at LINES × COLS − 1, so the notice stops short of the terminal's last
    // cell.
    mvaddnstr(0, 0, notice.c_str(), std::max(0, std::min(LINES * COLS - 1, static_cast<int>(notice.size()))));
    refresh();
    shown_generation_ = ~uint64_t{0};  // the screen is drawn again once the terminal is large enough
}

CellArea TerminalFrontEnd::PictureArea() const {
    // Off the last row: a picture that touches it scrolls the terminal.
    CellArea area;
    area.columns = std::max(1, COLS);
    area.rows = std::max(1, LINES - 1);
    // When the terminal reports its size in pixels, the cell size follows from it: 1280 × 800
    // pixels over 160 × 50 cells gives 8 × 16. Otherwise the cell size keeps CellArea's initial
    // values.
    winsize size{};
    if (ioctl(STDOUT_FILENO, TIOCGWINSZ, &size) == 0 && size.ws_col > 0 && size.ws_row > 0 && size.ws_xpixel > 0 &&
        size.ws_ypixel > 0) {
        area.cell_width = std::max(1, size.ws_xpixel / size.ws_col);
        area.cell_height = std::max(1, size.ws_ypixel / size.ws_row);
    }
    return area;
}

void TerminalFrontEnd::DrawGraphics(const vga::Frame& frame) {
    // The text is erased once, on the switch from text, so it does not show around a smaller
    // picture.
    if (shown_text_) {
        erase();
        curs_set(0);
        refresh();
        shown_text_ = false;
    }
    if (frame.width <= 0 || frame.height <= 0) return;
    const CellArea area = PictureArea();
    // A cursor-position sequence to the top-left cell comes before the encoded picture.
    std::string bytes = "\033[1;1H";
    switch (graphics_) {
        case GraphicsProtocol::kSixel: {
            int width = 0, height = 0;
            // Only sixel frames are scaled here; the kitty and symbol encoders receive the area
            // instead.
            FitFrame(frame, area, width, height);
            bytes += EncodeSixel(ScaleFrame(frame, width, height));
            break;
        }
        // Earlier kitty images are deleted ahead of the new one, with the same command
        // LeaveGraphics sends.
        case GraphicsProtocol::kKitty: bytes += "\033_Ga=d,q=2\033\\" + EncodeKitty(frame, area); break;
        case GraphicsProtocol::kSymbols: bytes += EncodeSymbols(frame, area); break;
    }
    WriteToTerminal(bytes);
}

void TerminalFrontEnd::KeyboardIdle(bool must_wait) {
    // Presents at once only when the program will block: it must wait and the buffer is empty.
    PresentForKeyboard(must_wait && machine_.keyboard->Empty());
    ReadKeys(must_wait);
}

void TerminalFrontEnd::ReadKeys(bool must_wait) {
    if (!active_) return;
    keyboard::Keyboard& keyboard = *machine_.keyboard;
    // With a key already in the buffer, a blocking read can return at once, so this read does not
    // wait.
    bool wait = must_wait && keyboard.Empty();
    // Reading stops when the BIOS buffer is full; input that is left over stays with curses for a
    // later call.
    while (!keyboard.Full()) {
        // Waiting in slices: a change of the terminal's size that comes just before curses
        // starts to read would otherwise be seen only with the next key.
        timeout(wait ? kWaitSliceMs : 0);
        const int code = getch();
        if (code == ERR) {
            if (wait) continue;  // nothing yet, or interrupted by a signal: keep waiting
            break;
        }
        const TerminalKey key = KeyStartingWith(code);
        switch (key.kind) {
            case TerminalKey::Kind::kKey: keyboard.Press(key.key); break;
            case TerminalKey::Kind::kCtrlBreak: keyboard.PressCtrlBreak(); break;
            case TerminalKey::Kind::kResize:
                // A resize forces a full redraw and lets the size notice be shown again.
                shown_generation_ = ~uint64_t{0};
                notice_rows_ = 0;
                clearok(curscr, TRUE);
                Present();
                break;
            case TerminalKey::Kind::kNothing: break;
        }
        // Once a key is in the buffer, the rest of the input is read without waiting, and the loop
        // ends at the first empty read.
        if (!keyboard.Empty()) wait = false;
    }
}

TerminalKey TerminalFrontEnd::KeyStartingWith(int code) {
    // Codes from KEY_MIN upward are keys curses has decoded itself, such as arrow and function
    // keys.
    if (code >= KEY_MIN) return FromCursesKeyCode(code);
    if (code != 27) return CharacterKey(code, false);
    // Escape with a character right behind it is Alt with that character. Alone, or before
    // another Escape or a key of its own, it is the Esc key.
    timeout(0);
    const int next = getch();
    // Pushed back so that the second Escape, or the decoded key, is read as a key of its own next
    // time.
    if (next == 27 || next >= KEY_MIN) ungetch(next);
    if (next == ERR || next == 27 || next >= KEY_MIN) return FromTerminalCharacter(27, false);
    return CharacterKey(next, true);
}

TerminalKey TerminalFrontEnd::CharacterKey(int first, bool with_alt) {
    // ASCII bytes map directly.
    if (first < 0x80) return FromTerminalCharacter(static_cast<char32_t>(first), with_alt);
    if (!utf8_) {
        // In a single-byte locale, btowc maps the byte through the locale; a byte it cannot map is
        // taken as an 8-bit Alt character, or as nothing if it already follows Escape.
        const wint_t wide = btowc(first);
        if (wide != WEOF) return FromTerminalCharacter(static_cast<char32_t>(wide), with_alt);
        return with_alt ? TerminalKey{} : FromEightBitAlt(static_cast<uint8_t>(first));
    }
    // The rest of a UTF-8 character arrives together with its first byte.
    std::string bytes(1, static_cast<char>(first));
    timeout(0);
    // Up to four bytes, the longest UTF-8 sequence; reading stops at the first byte that is not a
    // continuation byte (10xxxxxx), and that byte goes back for the next key.
    while (bytes.size() < 4) {
        const int next = getch();
        if (next == ERR) break;
        if (next >= KEY_MIN || (next & 0xC0) != 0x80) {
            ungetch(next);
            break;
        }
        bytes += static_cast<char>(next);
    }
    std::size_t used = 0;
    const std::optional<char32_t> character = NextUtf8(bytes, used);
    if (!character) used = 1;
    // Bytes past the decoded character are pushed back last first, so ungetch's stack returns them
    // in order; with no valid character, only the first byte counts as used.
    for (std::size_t i = bytes.size(); i > used; --i) ungetch(static_cast<uint8_t>(bytes[i - 1]));
    if (character) return FromTerminalCharacter(*character, with_alt);
    // A byte that starts no UTF-8 character is an 8-bit Alt.
    return with_alt ? TerminalKey{} : FromEightBitAlt(static_cast<uint8_t>(first));
}

void TerminalFrontEnd::Tone(uint32_t hertz) {
    // Any tone above zero rings the terminal bell once, with no pitch; silence does nothing.
    if (active_ && hertz > 0) beep();
}

}  // namespace machine::front
