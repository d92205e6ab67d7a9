#pragma once
// The machine in a terminal through curses: the text screen cell for cell (code page 437 as
// Unicode, the 16 text colours with bright backgrounds, the cursor and its shape), keys from
// the terminal, a bell for tones, and the wall clock. The terminal is given back on every way
// out (terminal_restore.h).

#include <chrono>
#include <cstdint>

#include "machine/front/front_end.h"
#include "machine/front/terminal_graphics.h"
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
    enum class ColourMode { kDirect, kRedefined, kSixteen, kEight };

    void SetUpColours();
    void DrawText(const vga::TextSnapshot& screen);
    void DrawGraphics(const vga::Frame& frame);
    CellArea PictureArea() const;
    short PairFor(uint8_t attribute, bool monochrome, bool blink_enabled, int& extra_attributes) const;
    void ReadKeys(bool must_wait);

    Machine& machine_;
    struct screen* screen_ = nullptr;  // the curses screen
    bool active_ = false;
    ColourMode colour_mode_ = ColourMode::kEight;
    uint64_t shown_generation_ = ~uint64_t{0};
    bool shown_text_ = true;
    GraphicsProtocol graphics_ = GraphicsProtocol::kSymbols;
};

}  // namespace machine::front
