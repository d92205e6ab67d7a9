/*
 * Builds the front end named by the machine's settings, and throttles presenting for front ends
 * that show a screen by comparing the clock with the time their Present last marked.
 */
#include "machine/front/front_end.h"

#include <stdexcept>
#include <string>
#include <vector>

#include "machine/front/headless_front_end.h"
#include "machine/front/key_script.h"
#include "machine/front/terminal_front_end.h"
#include "machine/front/window_front_end.h"
#include "machine/machine.h"

namespace machine::front {

void PresentingFrontEnd::PresentIfDue() {
    // With kPresentsPerSecond at 30, the interval is 1000 / 30 = 33 ms by integer division, so
    // idle points draw nothing until that much time has passed since MarkPresented.
    if (std::chrono::steady_clock::now() - last_present_ >= std::chrono::milliseconds(1000 / kPresentsPerSecond)) {
        Present();
    }
}

void PresentingFrontEnd::PresentForKeyboard(bool waiting_for_key) {
    // A blocking read presents at once, unthrottled; any other keyboard query counts as an
    // ordinary idle point.
    if (waiting_for_key) {
        Present();
    } else {
        PresentIfDue();
    }
}

std::unique_ptr<FrontEnd> MakeFrontEnd(Machine& machine) {
    std::vector<ScriptStep> steps;
    std::string error;
    // The boot code refuses a bad script before it builds the machine.
    if (!ParseKeyScript(machine.settings.keys, steps, error)) throw std::invalid_argument("VIZMOR_KEYS: " + error);
    switch (machine.settings.display) {
        case Display::kTerminal: return std::make_unique<TerminalFrontEnd>(machine);
        case Display::kWindow: return std::make_unique<WindowFrontEnd>(machine);
        case Display::kHeadless: break;
    }
    // The script is parsed for every display, but only the headless front end receives its steps;
    // the headless case breaks out of the switch to reach this line.
    return std::make_unique<HeadlessFrontEnd>(machine, std::move(steps));
}

}  // namespace machine::front
