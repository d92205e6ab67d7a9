#pragma once
// The virtual video adapter: video memory, the VGA register groups, the video BIOS and the
// VESA BIOS, for one personality (what the adapter claims to be). The program reaches it
// through ports, the video segments and interrupt 10h; presenters read it back through
// SnapshotText and RenderFrame.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/registers.h"

namespace machine {
class Machine;
}

namespace machine::vga {

struct State;

struct TextCell {
    uint8_t character = ' ';
    uint8_t attribute = 7;
};

// The text screen as a person sees it now.
struct TextSnapshot {
    int columns = 80;
    int rows = 25;
    std::vector<TextCell> cells;  // rows x columns, row by row
    int cursor_column = 0;        // 0-based
    int cursor_row = 0;
    bool cursor_visible = true;
    uint8_t cursor_start = 13;    // scan lines of the cursor shape
    uint8_t cursor_end = 14;
    int character_height = 16;    // 16 for 25 rows, 8 for 43 and 50 (14 on mono)
    bool monochrome = false;      // mode 7
    bool blink_enabled = false;   // attribute bit 7 means blink rather than bright background
};

// A graphics frame in 8-bit RGB, 3 bytes a pixel, row by row.
struct Frame {
    int width = 0;
    int height = 0;
    std::vector<uint8_t> rgb;
};

// The personality names an adapter can be built with (VIZMOR_ADAPTER).
bool IsKnownPersonality(const std::string& name);
// "vesa, vesa32, vga, ega, mono": for messages that list the choices. vesa32 is the VESA
// adapter whose true-colour modes keep a pixel in four bytes.
std::string KnownPersonalities();

class Adapter {
public:
    // Maps the adapter onto the machine's bus and sets the start-up text mode. An unknown
    // personality throws std::invalid_argument; vram_kb_or_zero 0 takes the personality's own.
    Adapter(Machine& machine, const std::string& personality, uint32_t vram_kb_or_zero);
    ~Adapter();

    // The bus: interrupt 10h, ports, and linear addresses A0000h-C7FFFh.
    void VideoBios(platform::Registers& registers);
    bool HandlesPort(uint16_t port) const;
    uint8_t InPort(uint16_t port);
    void OutPort(uint16_t port, uint8_t value);
    uint8_t ReadMemory(uint32_t linear);
    void WriteMemory(uint32_t linear, uint8_t value);
    void ReadBlock(uint32_t linear, uint8_t* destination, std::size_t length);
    void WriteBlock(uint32_t linear, const uint8_t* source, std::size_t length);

    // What presenters read.
    bool InTextMode() const;
    TextSnapshot SnapshotText() const;
    Frame RenderFrame() const;  // graphics modes at their own resolution
    // Changes whenever anything visible may have changed, so presenters redraw only then.
    uint64_t Generation() const;

private:
    std::unique_ptr<State> state_;
};

}  // namespace machine::vga
