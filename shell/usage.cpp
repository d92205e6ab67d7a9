/*
 * Answers --help and --version by writing fixed text to standard output. Arguments are checked in
 * order, and the first one that matches decides the output and ends the scan.
 */
#include "shell/usage.h"

#include <string>

#include "platform/dos.h"

namespace {

constexpr const char* kVersionText = "VIZMOR 1.30\r\n";

// Lists the options and the emulated PC's environment variables with their defaults; each line
// ends in CR LF.
constexpr const char* kUsageText =
    " USAGE: VIZMOR [/CHIPSET:number] [/AUTO] [/SKIPVESA] [/MONO] [files]\r\n"
    "               [/PCXONLY]\r\n"
    "\r\n"
    "Settings of the emulated PC, from the environment (defaults in parentheses):\r\n"
    "  VIZMOR_DISPLAY       terminal, window or headless (terminal)\r\n"
    "  VIZMOR_GRAPHICS      terminal graphics: auto, sixel, kitty, symbols (auto)\r\n"
    "  VIZMOR_ADAPTER       vesa, vesa32 (true colour in four bytes a pixel), vga,\r\n"
    "                       ega, mono (a monochrome display adapter), or a chip:\r\n"
    "                       ati, trident, genoa, paradise, et3000, et4000,\r\n"
    "                       et4000-hicolor, et4000-24, oak37, oak67, oak77, oak57,\r\n"
    "                       oak83, oak87, video7, ahead-a, ahead-b, ct451, ct452,\r\n"
    "                       ct453, ct450, ct455, ct456, ct457, ct65520, ct65530,\r\n"
    "                       ct65510, ct64200, ct64300, mxic, realtek, matrox,\r\n"
    "                       s3-911, s3-924, s3-928, s3-80x, s3-864, s3-964, compaq,\r\n"
    "                       advance-logic (vesa)\r\n"
    "  VIZMOR_VRAM_KB       video memory of the adapter (the adapter's own)\r\n"
    "  VIZMOR_XMS_KB        extended memory; 0 = no XMS driver (65535)\r\n"
    "  VIZMOR_DRIVES        drive letters to host folders, e.g. C=/;D=/media/cdrom\r\n"
    "                       (C=/)\r\n"
    "  VIZMOR_DISK_FREE_KB  free space of every drive, used up by writes\r\n"
    "                       (the host's)\r\n"
    "  VIZMOR_REFUSE_MODE   a VESA mode (hexadecimal, 100-3FFF) the BIOS lists but\r\n"
    "                       refuses to set (none)\r\n"
    "  VIZMOR_SOUND         off silences the speaker (on)\r\n"
    "  VIZMOR_LPT1 .. VIZMOR_LPT3  where printer bytes go: file:PATH (appended),\r\n"
    "                       pipe:COMMAND, page:FOLDER (PNG pages)\r\n"
    "                       (file:vizmor-lpt1.prn in the start folder)\r\n"
    "  VIZMOR_KEYS          the headless key script\r\n";

}  // namespace

bool AnswerHelpOrVersion() {
    for (const std::string& argument : platform::ProgramArguments()) {
        // Matches only the exact lower-case spelling, unlike ParseOptions, which upper-cases its
        // arguments first.
        if (argument == "--help") {
            platform::WriteStandardOutput(kUsageText);
            return true;
        }
        if (argument == "--version") {
            platform::WriteStandardOutput(kVersionText);
            return true;
        }
    }
    // With neither argument present nothing is written, and start-up goes on.
    return false;
}
