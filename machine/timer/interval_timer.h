#pragma once
// The programmable interval timer (ports 40h-43h), the speaker gate (port 61h), the BIOS
// tick count at 046Ch and the clock service of interrupt 1Ah. Channel 0 drives the BIOS
// clock tick (IRQ 0 each time it wraps); channel 2 drives the speaker.
//
// Time is the wall clock in the terminal and the window. Headless, delays take no real
// time: the clock moves on by a small step each time the program looks at it.

#include <array>
#include <chrono>
#include <cstdint>
#include <optional>

#include "platform/registers.h"

namespace machine {
class Machine;
}

namespace machine::timer {

inline constexpr uint32_t kPitHertz = 1193182;

class IntervalTimer {
public:
    // How far the clock moves each time the program reads it, headless (about 0.2 ms).
    static constexpr uint64_t kVirtualStepClocks = 256;
    // Ticks in a day, after which the count at 046Ch starts again from 0.
    static constexpr uint32_t kTicksPerDay = 0x1800B0;

    IntervalTimer(Machine& machine, bool sound);

    uint8_t ReadPort(uint16_t port);
    void WritePort(uint16_t port, uint8_t value);
    void ClockService(platform::Registers& registers);

    // Timer clocks since the machine started (plus the time of day it started at).
    uint64_t Now() const;
    // Headless: let `clocks` pass; no effect on the wall clock.
    void Advance(uint64_t clocks);
    // The BIOS tick count since midnight, also written to 046Ch.
    uint32_t TickCount();
    // What the speaker plays now, in hertz; 0 when silent.
    uint32_t SpeakerHertz() const { return speaker_hertz_; }

private:
    struct Channel {
        uint32_t reload = 0x10000;  // a written count of 0 means 65536
        uint8_t mode = 3;
        uint8_t access = 3;         // 1 low byte, 2 high byte, 3 low then high
        bool write_high_next = false;
        bool read_high_next = false;
        uint8_t pending_low = 0;
        std::optional<uint16_t> latched;
        uint64_t loaded_at = 0;     // timer clocks when the count was loaded
    };

    // A poll of the clock: headless the time moves on; the front end may present.
    void Poll();
    uint16_t Count(const Channel& channel) const;
    void WriteControl(uint8_t value);
    void WriteCount(int index, uint8_t value);
    uint8_t ReadCount(int index);
    void LoadCount(int index, uint32_t reload);
    void UpdateTickCount();
    void UpdateSpeaker();

    Machine& machine_;
    const bool sound_;
    const bool real_time_;
    const std::chrono::steady_clock::time_point started_;
    uint64_t start_offset_ = 0;  // timer clocks since midnight when the machine started
    uint64_t virtual_clocks_ = 0;
    std::array<Channel, 3> channels_{};
    // Channel 0's wraps before its last load, so the tick count survives reprogramming.
    uint64_t ticks_before_load_ = 0;
    uint64_t days_seen_ = 0;
    uint8_t port_61_ = 0;
    bool refresh_toggle_ = false;
    uint32_t speaker_hertz_ = 0;
};

}  // namespace machine::timer
