#pragma once
// The front end for tests and batch runs: nothing is shown; keys come from the key script,
// which also writes the screen out when asked; tones are silent; time is virtual.

#include <cstddef>
#include <cstdint>
#include <vector>

#include "machine/front/front_end.h"
#include "machine/front/key_script.h"

namespace machine::front {

class HeadlessFrontEnd : public FrontEnd {
public:
    // Status queries after the script ran out that end the run as a wait for a key would:
    // a program that only polls for a key would otherwise never end.
    static constexpr uint64_t kPollsBeforeGivingUp = 10'000'000;

    HeadlessFrontEnd(Machine& machine, std::vector<ScriptStep> steps);

    void KeyboardIdle(bool must_wait) override;
    void Idle() override {}
    void Present() override {}
    void Tone(uint32_t) override {}
    void Shutdown() override {}
    bool RealTime() const override { return false; }

private:
    // Runs the script up to the next key and hands that key out; answers false when the
    // key is not available yet (a wait) or the script is used up.
    bool HandOutKey();
    [[noreturn]] void ScriptUsedUp();

    Machine& machine_;
    std::vector<ScriptStep> steps_;
    std::size_t next_ = 0;
    uint32_t wait_ = 0;
    uint64_t polls_after_end_ = 0;
};

}  // namespace machine::front
