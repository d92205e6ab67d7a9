// The timer as the program uses it: channel 0 as a fine clock next to the BIOS tick count,
// channel 2 and port 61h for tones, and interrupt 1Ah. Headless, the clock moves only as the
// program reads it.

#include <gtest/gtest.h>

#include <cstdint>

#include "machine/machine.h"
#include "machine/timer/interval_timer.h"
#include "platform/interrupts.h"
#include "platform/memory.h"
#include "platform/ports.h"
#include "tests/support/test_machine.h"

namespace {

using test_support::TestMachine;

uint32_t Ticks() { return platform::ReadDword({0x0040, 0x006C}); }

uint16_t LatchedCount0() {
    platform::OutPort(0x43, 0x00);  // latch channel 0
    const uint8_t low = platform::InPort(0x40);
    return static_cast<uint16_t>(low | platform::InPort(0x40) << 8);
}

// The program's fine clock: 1/256 of a tick, the fraction from the high byte of the count.
uint32_t FineClock() {
    const uint32_t ticks = Ticks();
    const uint16_t count = LatchedCount0();
    return (ticks << 8) + (255 - (count >> 8));
}

void RateGeneratorWithFullCount() {
    platform::OutPort(0x43, 0x34);  // channel 0, low then high byte, mode 2
    platform::OutPort(0x40, 0);
    platform::OutPort(0x40, 0);
}

TEST(IntervalTimerTest, TheFineClockRisesSteadilyAcrossTicksAsTheProgramPollsIt) {
    TestMachine pc;
    RateGeneratorWithFullCount();
    uint32_t previous = FineClock();
    const uint32_t first_ticks = Ticks();
    int ticks_crossed = 0;
    for (int i = 0; i < 2000; ++i) {
        const uint32_t now = FineClock();
        // A read may straddle a tick boundary: the tick count is then one behind for a moment.
        EXPECT_GE(now + 256, previous);
        if (now >> 8 != previous >> 8) ++ticks_crossed;
        previous = now;
    }
    EXPECT_GT(Ticks(), first_ticks);
    EXPECT_GE(ticks_crossed, 2);
}

TEST(IntervalTimerTest, ADelayLoopWaitsItsVirtualTimeAndNoRealTime) {
    TestMachine pc;
    RateGeneratorWithFullCount();
    const uint64_t start = pc->timer->Now();
    const uint32_t units = (3000 / 8) * 4608 / 1000 * 8;  // the program's 3000 ms
    const uint32_t until = FineClock() + units;
    while (FineClock() < until) {
    }
    const double elapsed_ms = double(pc->timer->Now() - start) * 1000.0 / machine::timer::kPitHertz;
    EXPECT_NEAR(elapsed_ms, 0.989 * 3000, 2 * 55.0);
}

TEST(IntervalTimerTest, ALatchedCountStaysUntilBothBytesAreRead) {
    TestMachine pc;
    RateGeneratorWithFullCount();
    platform::OutPort(0x43, 0x00);
    const uint8_t low = platform::InPort(0x40);
    pc->timer->Advance(5000);
    const uint8_t high = platform::InPort(0x40);
    const uint16_t latched = static_cast<uint16_t>(low | high << 8);
    const uint16_t fresh = LatchedCount0();
    EXPECT_EQ(static_cast<uint16_t>(latched - fresh), 5000 + machine::timer::IntervalTimer::kVirtualStepClocks);
}

TEST(IntervalTimerTest, ClockServiceAnswersTheTickCountOfTheDataArea) {
    TestMachine pc;
    pc->timer->Advance(65536 * 100 + 10);
    platform::Registers registers;
    registers.set_ah(0x00);
    platform::Interrupt(0x1A, registers);
    const uint32_t ticks = uint32_t{registers.cx} << 16 | registers.dx;
    EXPECT_EQ(ticks, 100u);
    EXPECT_EQ(Ticks(), 100u);
}

TEST(IntervalTimerTest, TheSpeakerSoundsWhileChannel2IsGatedToItAsASquareWave) {
    TestMachine pc;
    platform::OutPort(0x43, 0xB6);  // channel 2, low then high, mode 3
    const uint16_t divisor = 1193180 / 1000;
    platform::OutPort(0x42, static_cast<uint8_t>(divisor));
    platform::OutPort(0x42, static_cast<uint8_t>(divisor >> 8));
    EXPECT_EQ(pc->timer->SpeakerHertz(), 0u);
    platform::OutPort(0x61, platform::InPort(0x61) | 0x03);
    EXPECT_EQ(pc->timer->SpeakerHertz(), machine::timer::kPitHertz / divisor);
    platform::OutPort(0x61, platform::InPort(0x61) & 0xFC);
    EXPECT_EQ(pc->timer->SpeakerHertz(), 0u);
}

}  // namespace
