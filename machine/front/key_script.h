#pragma once
// The headless key script (VIZMOR_KEYS): tokens separated by blanks, consumed in order as
// the program waits for keys (HeadlessFrontEnd says when that is).
//   keys      Enter Esc Space Backspace Tab Up Down Left Right PgUp PgDn Home End Ins Del
//             F1..F10 Alt+A..Alt+Z Ctrl+A..Ctrl+Z Ctrl+Break, any single printable character
//   type:TEXT each character of TEXT in turn
//   @text=PATH  @attrs=PATH  @png=PATH  write the screen when the program next waits for a key
//   @wait=N   the next key becomes available at the Nth keyboard query from here, whether
//             the program waits or works (Esc in the middle of loading)

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "machine/keyboard/bios_key.h"

namespace machine::front {

struct ScriptStep {
    enum class Kind { kKey, kCtrlBreak, kWriteText, kWriteAttributes, kWritePng, kWait };
    Kind kind = Kind::kKey;
    keyboard::BiosKey key;  // kKey
    std::string path;       // the three writes
    uint32_t count = 0;     // kWait

    bool operator==(const ScriptStep&) const = default;
};

// Answers false with `error` naming the bad token.
bool ParseKeyScript(std::string_view script, std::vector<ScriptStep>& steps, std::string& error);

}  // namespace machine::front
