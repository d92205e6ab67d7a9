#include "ansi/ansi_delay.h"

#include <algorithm>

#include "platform/memory.h"
#include "platform/ports.h"

namespace {

constexpr uint16_t kTimerChannel0 = 0x40;
constexpr uint16_t kTimerControl = 0x43;
constexpr uint16_t kTickCountOffset = 0x6C;  // BIOS data area dword: ticks since midnight

uint32_t TickCount() { return platform::ReadDword({platform::kBiosDataSegment, kTickCountOffset}); }

// Timer periods since midnight: each clock tick is one run of channel 0 from 65536 down (the
// rate-generator mode the screen module sets at start-up). The tick count is read on either
// side of the count, so a tick that ends in between is never missed.
uint64_t TimerPeriods() {
    for (;;) {
        const uint32_t ticks = TickCount();
        platform::OutPort(kTimerControl, 0x00);  // latch channel 0
        const uint8_t low = platform::InPort(kTimerChannel0);
        const uint8_t high = platform::InPort(kTimerChannel0);
        if (TickCount() != ticks) continue;
        const auto count = static_cast<uint16_t>(high << 8 | low);
        const auto elapsed = static_cast<uint16_t>(0x10000 - count);  // a count of 0 is 65536
        return (uint64_t{ticks} << 16) + elapsed;
    }
}

}  // namespace

void AnsiDelayLoop::Run() {
    if (iterations_ == 0) return;
    uint64_t now = TimerPeriods();
    // A clock that went back (midnight) starts the count afresh.
    if (due_ < now || due_ > now + 2u * iterations_) due_ = now;
    due_ += iterations_;
    while (now < due_) {
        now = TimerPeriods();
        if (due_ > now + 2u * iterations_) break;  // midnight while waiting
    }
}
