#pragma once
// How the machine is shown to a person and hears from them: the terminal, a window, or
// nothing at all (headless, keys from a script). The machine calls its front end at idle
// points: when the program asks the keyboard, polls the clock, or switches the video mode.
// Presenting is throttled there, so a busy loop of polls does not redraw more than about
// 30 times a second. There are no threads.

#include <chrono>
#include <cstdint>
#include <memory>

namespace machine {
class Machine;
}

namespace machine::front {

class FrontEnd {
public:
    virtual ~FrontEnd() = default;

    // The program asked the keyboard. Keys that have arrived go into the keyboard buffer.
    // With `must_wait` the program blocks until a key comes: return only once a key is in
    // the buffer (or end the run, which throws ProgramEnd).
    virtual void KeyboardIdle(bool must_wait) = 0;
    // Any other idle point (the clock, a mode switch): present when it is time to.
    virtual void Idle() = 0;
    // Present now, unthrottled (before the run ends, for instance).
    virtual void Present() = 0;
    // The speaker sounds at `hertz`, or falls silent at 0.
    virtual void Tone(uint32_t hertz) = 0;
    // Gives the terminal or window back to the person. Safe to call more than once.
    virtual void Shutdown() = 0;
    // Whether time runs by the wall clock; headless, time advances as the program polls it.
    virtual bool RealTime() const = 0;
};

// A front end that shows the screen: it presents at idle points at most kPresentsPerSecond
// times a second, and at once when the program starts to wait for a key.
class PresentingFrontEnd : public FrontEnd {
public:
    static constexpr int kPresentsPerSecond = 30;

    void Idle() override { PresentIfDue(); }

protected:
    void PresentIfDue();
    void PresentForKeyboard(bool waiting_for_key);
    // Called by Present, so that the next idle presentation waits its turn.
    void MarkPresented() { last_present_ = std::chrono::steady_clock::now(); }

private:
    std::chrono::steady_clock::time_point last_present_ = std::chrono::steady_clock::now();
};

// The front end the machine's settings ask for.
std::unique_ptr<FrontEnd> MakeFrontEnd(Machine& machine);

}  // namespace machine::front
