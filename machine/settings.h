#pragma once
// The machine's settings, read from the VIZMOR_ environment variables. The program's own
// options stay on its command line.

#include <cstdint>
#include <map>
#include <optional>
#include <string>

#include "machine/printer/printer_target.h"

namespace machine {

enum class Display { kTerminal, kWindow, kHeadless };
enum class TerminalGraphics { kAuto, kSixel, kKitty, kSymbols };

struct Settings {
    Display display = Display::kTerminal;
    TerminalGraphics graphics = TerminalGraphics::kAuto;
    std::string adapter = "vesa";          // vesa, vga, ega, mono, or a chipset family
    std::optional<uint32_t> vram_kb;       // unset: the personality's own size
    uint32_t xms_kb = 65535;               // 0: no XMS driver
    std::map<char, std::string> drives = {{'C', "/"}};  // drive letter to host folder
    // The free space of a small disk: every drive reports at most this much, and the
    // program's writes use it up (unset: the host's own free space).
    std::optional<uint32_t> disk_free_kb;
    // Where the bytes of LPT1 to LPT3 go.
    printer::PrinterTarget lpt[3] = {printer::DefaultPrinterTarget(0), printer::DefaultPrinterTarget(1),
                                     printer::DefaultPrinterTarget(2)};
    // How long a printer waits for a pipe to take a byte before it reports a time-out.
    uint32_t printer_timeout_ms = 5000;
    std::string keys;                      // the headless key script
    bool sound = true;                     // VIZMOR_SOUND=off silences tones
    uint32_t heap_bytes = 400 * 1024;      // free heap the machine reports to the program
    uint16_t columns = 80;                 // text columns headless (the terminal's own elsewhere)
    // The processor generation: 1 8086, 2 80286, 3 80386, 4 80486 without the identification
    // instruction, 5 and up the family its identification instruction reports.
    uint8_t cpu_family = 6;
    // VIZMOR_REFUSE_MODE (hexadecimal, e.g. 103): a VESA mode that the VESA BIOS lists and
    // describes as supported but refuses to set, like an adapter whose monitor cannot show it.
    // Lets a person or a test meet the program's "could not open graphics" path; 0 = none.
    uint16_t refused_vesa_mode = 0;
};

// Reads the VIZMOR_ variables from an environment ("NAME=value" strings, ended by nullptr).
// On a bad value answers false with one line naming the variable in `error`.
bool ReadSettings(const char* const* environment, Settings& settings, std::string& error);

}  // namespace machine
