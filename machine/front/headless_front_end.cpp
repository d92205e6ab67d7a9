#include "machine/front/headless_front_end.h"

#include <utility>

#include "machine/front/screen_files.h"
#include "machine/keyboard/keyboard.h"
#include "machine/machine.h"
#include "machine/program_end.h"

namespace machine::front {

HeadlessFrontEnd::HeadlessFrontEnd(Machine& machine, std::vector<ScriptStep> steps)
    : machine_(machine), steps_(std::move(steps)) {}

void HeadlessFrontEnd::KeyboardIdle(bool must_wait) {
    if (!machine_.keyboard->Empty()) return;
    if (must_wait) {
        // A blocking read lets the time of any wait pass at once.
        wait_ = wait_ > 0 ? 1 : 0;
        while (!HandOutKey()) {
            if (next_ == steps_.size() && wait_ == 0) ScriptUsedUp();
        }
        return;
    }
    if (!HandOutKey() && next_ == steps_.size() && ++polls_after_end_ >= kPollsBeforeGivingUp) {
        ScriptUsedUp();
    }
}

bool HeadlessFrontEnd::HandOutKey() {
    if (wait_ > 0 && --wait_ > 0) return false;
    while (next_ < steps_.size()) {
        const ScriptStep& step = steps_[next_++];
        switch (step.kind) {
            case ScriptStep::Kind::kKey:
                machine_.keyboard->Press(step.key);
                return true;
            case ScriptStep::Kind::kCtrlBreak:
                machine_.keyboard->PressCtrlBreak();
                return true;
            case ScriptStep::Kind::kWait:
                wait_ = step.count;
                if (wait_ > 0) return false;
                break;
            case ScriptStep::Kind::kWriteText:
            case ScriptStep::Kind::kWriteAttributes:
            case ScriptStep::Kind::kWritePng:
                WriteScreenFile(machine_, step.kind, step.path);
                break;
        }
    }
    return false;
}

void HeadlessFrontEnd::ScriptUsedUp() { throw ProgramEnd{3, "key script used up"}; }

}  // namespace machine::front
