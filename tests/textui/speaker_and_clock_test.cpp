// Tones through timer channel 2 and the speaker gate; delays on the fine clock.

#include <gtest/gtest.h>

#include "machine/timer/interval_timer.h"
#include "platform/ports.h"
#include "tests/support/test_machine.h"
#include "textui/speaker_and_clock.h"

namespace {

// Turns the sound setting on for the test machine, so the speaker state that the tone test reads
// back comes from an emulated timer and gate.
test_support::TestMachine::Overrides WithSound() {
    return [](machine::Settings& s) { s.sound = true; };
}

// Each case checks both low bits of port 61h while a tone plays and after it stops. The expected
// divisors are the timer's input rate divided by the tone with the remainder dropped, so 3000 Hz
// takes 397.
TEST(SpeakerTest, ToneUsesTheTimerDivisorAndStopsAtTheGate) {
    test_support::TestMachine pc(WithSound());
    const struct {
        uint16_t hertz;
        uint32_t divisor;
    } cases[] = {{1000, 1193}, {3000, 397}, {440, 2711}, {20, 59659}};
    for (const auto& c : cases) {
        StartTone(c.hertz);
        EXPECT_EQ(platform::InPort(0x61) & 0x03, 0x03);
        // The tone is compared through the divisor rather than directly, so the truncation shows
        // up: 1000 Hz comes back a little above 1000.
        EXPECT_EQ(pc->timer->SpeakerHertz(), machine::timer::kPitHertz / c.divisor) << c.hertz;
        StopTone();
        EXPECT_EQ(platform::InPort(0x61) & 0x03, 0x00);
        EXPECT_EQ(pc->timer->SpeakerHertz(), 0u);
    }
    StartTone(0);  // no divisor: silence instead of a division by zero
    EXPECT_EQ(pc->timer->SpeakerHertz(), 0u);
}

// Requests are cut down to whole 8 ms steps, so 7 ms waits nothing. For 60 ms: 60 div 8 = 7, 7 ×
// 4608 div 1000 = 32, × 8 = 256 units, which is one tick of about 54.9 ms. For 1000 ms the same
// steps give 4608 units, or 18 ticks.
TEST(DelayTest, WaitsAboutTheRequestedTimeInStepsOfEightMilliseconds) {
    test_support::TestMachine pc;
    StartFineClock();
    const struct {
        uint16_t milliseconds;
        double expected_ms;  // ((ms div 8) x 4608 div 1000) x 8 units of 1/256 tick
    } cases[] = {{0, 0}, {7, 0}, {60, 7 * 4608 / 1000 * 8 * 54.9254 / 256},
                 {1000, 125 * 4608 / 1000 * 8 * 54.9254 / 256}, {3000, 375 * 4608 / 1000 * 8 * 54.9254 / 256}};
    for (const auto& c : cases) {
        const uint64_t before = pc->timer->Now();
        DelayMs(c.milliseconds);
        // Elapsed timer counts are turned into milliseconds at the timer's input rate, and the
        // check allows half a millisecond either way.
        const double waited_ms = static_cast<double>(pc->timer->Now() - before) * 1000.0 / machine::timer::kPitHertz;
        EXPECT_GE(waited_ms, c.expected_ms - 0.5) << c.milliseconds;
        EXPECT_LE(waited_ms, c.expected_ms + 0.5) << c.milliseconds;
    }
}

TEST(DelayTest, FineClockCountsTicksAndTheirFraction) {
    test_support::TestMachine pc;
    StartFineClock();
    uint32_t previous = FineClock();
    // Two thousand reads in a row must never go backwards, including where the fraction wraps into
    // the next tick.
    for (int i = 0; i < 2000; ++i) {
        const uint32_t now = FineClock();
        EXPECT_GE(now, previous);
        previous = now;
    }
    const uint32_t ticks = pc->timer->TickCount();
    // The upper bits of the fine clock are the whole tick count, and the low 8 bits are the
    // fraction.
    EXPECT_EQ(FineClock() >> 8, ticks);
}

}  // namespace
