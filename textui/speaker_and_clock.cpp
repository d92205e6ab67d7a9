#include "textui/speaker_and_clock.h"

#include "platform/memory.h"
#include "platform/ports.h"

namespace {

constexpr uint16_t kTimerChannel0 = 0x40;
constexpr uint16_t kTimerChannel2 = 0x42;
constexpr uint16_t kTimerControl = 0x43;
constexpr uint16_t kSpeakerGate = 0x61;  // bit 0: channel 2 gate, bit 1: speaker data
constexpr uint32_t kTimerHertz = 1193180;
constexpr uint16_t kTickCountOffset = 0x6C;  // BIOS data area dword: ticks since midnight

}  // namespace

void StartFineClock() {
    platform::OutPort(kTimerControl, 0x34);  // channel 0, low then high byte, mode 2
    platform::OutPort(kTimerChannel0, 0);
    platform::OutPort(kTimerChannel0, 0);   // count 0 = 65536
}

void StartTone(uint16_t hertz) {
    // A frequency of 0 has no divisor; it stays silent rather than dividing by zero.
    if (hertz == 0) {
        StopTone();
        return;
    }
    const uint32_t divisor = kTimerHertz / hertz;
    platform::OutPort(kTimerControl, 0xB6);  // channel 2, low then high byte, square wave
    platform::OutPort(kTimerChannel2, static_cast<uint8_t>(divisor));
    platform::OutPort(kTimerChannel2, static_cast<uint8_t>(divisor >> 8));
    platform::OutPort(kSpeakerGate, platform::InPort(kSpeakerGate) | 0x03);
}

void StopTone() { platform::OutPort(kSpeakerGate, platform::InPort(kSpeakerGate) & 0xFC); }

void Beep(uint16_t hertz, uint16_t milliseconds) {
    StartTone(hertz);
    DelayMs(milliseconds);
    StopTone();
}

uint32_t FineClock() {
    const uint32_t ticks = platform::ReadDword({platform::kBiosDataSegment, kTickCountOffset});
    platform::OutPort(kTimerControl, 0x00);  // latch channel 0
    platform::InPort(kTimerChannel0);        // low byte, not needed
    const uint8_t high = platform::InPort(kTimerChannel0);
    // The count runs down from 65536 through each tick, so the elapsed fraction is its complement.
    return (ticks << 8) + static_cast<uint8_t>(0xFF - high);
}

void DelayMs(uint16_t milliseconds) {
    const uint32_t units = ((milliseconds / 8u) * 4608u / 1000u) * 8u;
    const uint32_t start = FineClock();
    const uint32_t end = start + units;
    for (uint32_t now = start; now < end; now = FineClock()) {
        if (now < start) break;  // the tick count went back to 0 at midnight
    }
}
