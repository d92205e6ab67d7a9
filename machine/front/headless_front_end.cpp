/*
 * Feeds the key script to the keyboard only when the program is judged to be waiting, counts
 * keyboard queries to time @wait steps, and ends the run with ProgramEnd when the script can give
 * no more. KeyboardIdle decides whether a query is a wait. HandOutKey walks the steps up to the
 * next key. The emptiness and Bus::WorkDone remembered from the previous query let the next query
 * tell a polling loop from a program at work.
 */
#include "machine/front/headless_front_end.h"

#include <algorithm>
#include <utility>

#include "machine/front/screen_files.h"
#include "machine/keyboard/keyboard.h"
#include "machine/machine.h"
#include "machine/program_end.h"

namespace machine::front {

HeadlessFrontEnd::HeadlessFrontEnd(Machine& machine, std::vector<ScriptStep> steps)
    : machine_(machine), steps_(std::move(steps)) {}

void HeadlessFrontEnd::KeyboardIdle(bool must_wait) {
    if (machine_.keyboard->Empty() && must_wait) {
        // A blocking read lets the time of any wait pass at once.
        wait_ = std::min<uint32_t>(wait_, 1);
        while (!HandOutKey(true)) {
            // Each failed pass uses up a wait count or steps; once nothing is left, ScriptUsedUp
            // throws, and that ends the loop.
            if (UsedUp()) ScriptUsedUp();
        }
    } else if (machine_.keyboard->Empty()) {
        const bool program_waits = PollIsWaiting();
        if (!HandOutKey(program_waits) && UsedUp() &&
            (program_waits || ++polls_after_end_ >= kPollsBeforeGivingUp)) {
            ScriptUsedUp();
        }
    }
    // Recorded after any key was pressed, so a query that has just received a key does not make
    // the next query look like a wait.
    last_query_empty_ = machine_.keyboard->Empty();
    work_at_last_query_ = machine_.bus.WorkDone();
}

bool HeadlessFrontEnd::PollIsWaiting() const {
    return last_query_empty_ && machine_.bus.WorkDone() == work_at_last_query_;
}

bool HeadlessFrontEnd::HandOutKey(bool program_waits) {
    if (wait_ > 0) {
        if (--wait_ > 0) return false;
        program_waits = true;  // the wait is over: the key comes now, whatever the program does
    }
    while (next_ < steps_.size()) {
        const ScriptStep& step = steps_[next_];
        if (step.kind == ScriptStep::Kind::kWait) {
            ++next_;
            wait_ = step.count;
            // A wait of 0 imposes no delay: the following key is due now, as though the program
            // were waiting.
            if (wait_ > 0) return false;
            program_waits = true;
            continue;
        }
        if (!program_waits) return false;
        ++next_;
        switch (step.kind) {
            case ScriptStep::Kind::kKey:
                machine_.keyboard->Press(step.key);
                return true;
            case ScriptStep::Kind::kCtrlBreak:
                machine_.keyboard->PressCtrlBreak();
                return true;
            case ScriptStep::Kind::kWriteText:
            case ScriptStep::Kind::kWriteAttributes:
            case ScriptStep::Kind::kWritePng:
                WriteScreenFile(machine_, step.kind, step.path);
                // A write does not end the walk; the loop goes on to the key behind it, so the
                // write sees the screen as it is when that key becomes due.
                break;
            case ScriptStep::Kind::kWait: break;
        }
    }
    return false;
}

void HeadlessFrontEnd::ScriptUsedUp() { throw ProgramEnd{3, "key script used up"}; }

}  // namespace machine::front
