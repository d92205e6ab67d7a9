#pragma once
// The machine in a terminal through curses: the text screen cell for cell (code page 437 as
// Unicode, the 16 text colours with bright backgrounds, the cursor and its shape), keys from
// the terminal, a bell for tones, and the wall clock. The terminal is given back on every way
// out (terminal_restore.h).

#include <chrono>
#include <cstdint>

#include "machine/front/front_end.h"
#include "machine/front/terminal_graphics.h"
#include "machine/front/terminal_keys.h"
#include "machine/vga/adapter.h"

struct screen;

namespace machine::front {

class TerminalFrontEnd : public PresentingFrontEnd {
public:
    explicit TerminalFrontEnd(Machine& machine);
    ~TerminalFrontEnd() override;

    void KeyboardIdle(bool must_wait) override;
    void Present() override;
    void Tone(uint32_t hertz) override;
    void Shutdown() override;
    bool RealTime() const override { return true; }

private:
    // kNone: a terminal without colours (or fewer than 8) shows attributes as reverse video,
    // bold and underline (cell_look.h).
    enum class ColourMode { kNone, kDirect, kRedefined, kSixteen, kEight };

    // How curses draws a cell (a colour pair, video attributes, the character left out or not).
    struct CellStyle;

    void SetUpColours();
    CellStyle StyleFor(uint8_t attribute, const vga::TextSnapshot& screen) const;
    void DrawText(const vga::TextSnapshot& screen);
    void DrawGraphics(const vga::Frame& frame);
    void LeaveGraphics();
    CellArea PictureArea() const;
    // A terminal smaller than the PC's screen shows a notice instead, until it is enlarged.
    bool TooSmall() const;
    // The rows the screen needs now: 25, or the text screen's 43 or 50.
    int RowsNeeded() const;
    void ShowSizeNotice();
    void ReadKeys(bool must_wait);
    // The key whose first byte or curses key code is `code`, with the bytes that belong to it.
    TerminalKey KeyStartingWith(int code);
    TerminalKey CharacterKey(int first_byte, bool with_alt);

    Machine& machine_;
    struct screen* screen_ = nullptr;  // the curses screen
    bool active_ = false;
    ColourMode colour_mode_ = ColourMode::kNone;
    bool utf8_ = false;                   // the locale's characters are UTF-8
    bool meta_sends_escape_set_ = false;  // switched on for the run, off at the end
    int notice_rows_ = 0;  // the rows the notice on the terminal asks for; 0 = none shown
    uint64_t shown_generation_ = ~uint64_t{0};
    bool shown_text_ = true;
    GraphicsProtocol graphics_ = GraphicsProtocol::kSymbols;
};

}  // namespace machine::front
