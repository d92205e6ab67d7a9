#pragma once
// The front end for tests and batch runs: nothing is shown; keys come from the key script,
// which also writes the screen out when asked; tones are silent; time is virtual.
//
// The script is a patient person: it presses its next key, and runs the screen writes
// before it, only when the program waits for a key: at a read that blocks, or at a status
// query that follows an empty one with no work in between (Bus::WorkDone). A program that
// empties the keyboard buffer before it asks therefore never swallows the script, and a
// screen write sees what the program finished drawing. Only @wait puts a key into the
// middle of work.

#include <cstddef>
#include <cstdint>
#include <vector>

#include "machine/front/front_end.h"
#include "machine/front/key_script.h"

namespace machine::front {

class HeadlessFrontEnd : public FrontEnd {
public:
    // Status queries after the script ran out that end the run as a wait for a key would:
    // a program that polls for a key between pieces of work would otherwise never end.
    static constexpr uint64_t kPollsBeforeGivingUp = 10'000'000;

    HeadlessFrontEnd(Machine& machine, std::vector<ScriptStep> steps);

    void KeyboardIdle(bool must_wait) override;
    void Idle() override {}
    void Present() override {}
    void Tone(uint32_t) override {}
    void Shutdown() override {}
    bool RealTime() const override { return false; }

private:
    // Whether this status query finds the program waiting for a key.
    bool PollIsWaiting() const;
    // Runs the script up to the next key and hands that key out; answers false when the
    // key is not available yet (a wait running, or the program at work) or the script is
    // used up.
    bool HandOutKey(bool program_waits);
    bool UsedUp() const { return next_ == steps_.size() && wait_ == 0; }
    [[noreturn]] void ScriptUsedUp();

    Machine& machine_;
    std::vector<ScriptStep> steps_;
    std::size_t next_ = 0;
    uint32_t wait_ = 0;
    uint64_t polls_after_end_ = 0;
    // The last keyboard query found the buffer empty, and the work done by then.
    bool last_query_empty_ = false;
    uint64_t work_at_last_query_ = 0;
};

}  // namespace machine::front
