#include "machine/timer/interval_timer.h"

#include <ctime>

#include "machine/front/front_end.h"
#include "machine/machine.h"
#include "machine/memory.h"

namespace machine::timer {

namespace {

constexpr uint32_t kTickCountAddress = 0x46C;
constexpr uint32_t kMidnightFlagAddress = 0x470;

constexpr uint8_t kGate2 = 0x01;         // port 61h bit 0: channel 2 counts
constexpr uint8_t kSpeakerData = 0x02;   // port 61h bit 1: channel 2's output reaches the speaker
constexpr uint8_t kRefreshBit = 0x10;    // port 61h bit 4: toggles with memory refresh
constexpr uint8_t kOut2Bit = 0x20;       // port 61h bit 5: channel 2's output

// Timer clocks from local midnight to now: the BIOS clock starts at the time of day.
uint64_t ClocksSinceMidnight() {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    const uint64_t seconds = static_cast<uint64_t>(local.tm_hour) * 3600 + local.tm_min * 60 + local.tm_sec;
    return seconds * kPitHertz;
}

}  // namespace

IntervalTimer::IntervalTimer(Machine& machine, bool sound)
    : machine_(machine),
      sound_(sound),
      real_time_(machine.front->RealTime()),
      started_(std::chrono::steady_clock::now()),
      start_offset_(real_time_ ? ClocksSinceMidnight() : 0) {
    // The BIOS programs channel 0 for a square wave with the full count.
    ticks_before_load_ = start_offset_ / 0x10000;
    channels_[0].loaded_at = start_offset_ - start_offset_ % 0x10000;
    Bus::PortDevice timer_ports{[this](uint16_t port) { return ReadPort(port); },
                                [this](uint16_t port, uint8_t value) { WritePort(port, value); }};
    // Reading the clock, and the speaker that sounds while a delay runs, are waiting.
    machine_.bus.MapPorts(0x40, 0x43, timer_ports, Bus::Activity::kWaiting);
    machine_.bus.MapPorts(0x61, 0x61, timer_ports, Bus::Activity::kWaiting);
    machine_.bus.SetService(0x1A, [this](platform::Registers& registers) { ClockService(registers); },
                            Bus::Activity::kWaiting);
    machine_.bus.WatchReads(kTickCountAddress, kMidnightFlagAddress, [this] {
        Poll();
        UpdateTickCount();
    });
    UpdateTickCount();
}

uint64_t IntervalTimer::Now() const {
    if (!real_time_) return start_offset_ + virtual_clocks_;
    const auto elapsed = std::chrono::steady_clock::now() - started_;
    const auto nanoseconds = std::chrono::duration_cast<std::chrono::nanoseconds>(elapsed).count();
    return start_offset_ + static_cast<uint64_t>(nanoseconds) * kPitHertz / 1000000000u;
}

void IntervalTimer::Advance(uint64_t clocks) { virtual_clocks_ += clocks; }

void IntervalTimer::Poll() {
    if (!real_time_) Advance(kVirtualStepClocks);
    machine_.front->Idle();
}

uint32_t IntervalTimer::TickCount() {
    UpdateTickCount();
    return machine_.memory->Word(kTickCountAddress) |
           (uint32_t{machine_.memory->Word(kTickCountAddress + 2)} << 16);
}

void IntervalTimer::UpdateTickCount() {
    const Channel& channel0 = channels_[0];
    const uint64_t ticks = ticks_before_load_ + (Now() - channel0.loaded_at) / channel0.reload;
    const uint64_t days = ticks / kTicksPerDay;
    const auto count = static_cast<uint32_t>(ticks % kTicksPerDay);
    Memory& memory = *machine_.memory;
    memory.SetWord(kTickCountAddress, static_cast<uint16_t>(count));
    memory.SetWord(kTickCountAddress + 2, static_cast<uint16_t>(count >> 16));
    if (days > days_seen_) {
        memory.SetByte(kMidnightFlagAddress, 1);
        days_seen_ = days;
    }
}

void IntervalTimer::ClockService(platform::Registers& registers) {
    if (registers.ah() != 0x00) return;
    Poll();
    const uint32_t ticks = TickCount();
    registers.cx = static_cast<uint16_t>(ticks >> 16);
    registers.dx = static_cast<uint16_t>(ticks);
    // AL tells whether midnight passed since the last read; reading clears it.
    registers.set_al(machine_.memory->Byte(kMidnightFlagAddress));
    machine_.memory->SetByte(kMidnightFlagAddress, 0);
}

// The count as the counter element holds it now: mode 2 counts reload..1, mode 3 counts down
// by two, twice a period.
uint16_t IntervalTimer::Count(const Channel& channel) const {
    const uint64_t elapsed = Now() - channel.loaded_at;
    uint64_t count = 0;
    if (channel.mode == 3) {
        count = channel.reload - (2 * elapsed) % channel.reload;
    } else {
        count = channel.reload - elapsed % channel.reload;
    }
    return static_cast<uint16_t>(count);  // 65536 reads as 0
}

uint8_t IntervalTimer::ReadPort(uint16_t port) {
    if (port == 0x61) {
        refresh_toggle_ = !refresh_toggle_;
        uint8_t value = port_61_ & (kGate2 | kSpeakerData);
        if (refresh_toggle_) value |= kRefreshBit;
        if ((port_61_ & kGate2) && Count(channels_[2]) > channels_[2].reload / 2) value |= kOut2Bit;
        return value;
    }
    if (port == 0x43) return 0xFF;  // the control register cannot be read
    return ReadCount(port - 0x40);
}

void IntervalTimer::WritePort(uint16_t port, uint8_t value) {
    if (port == 0x61) {
        port_61_ = value;
        UpdateSpeaker();
    } else if (port == 0x43) {
        WriteControl(value);
    } else {
        WriteCount(port - 0x40, value);
    }
}

// Control word: bits 7-6 channel (3 = read-back), bits 5-4 access (0 = latch the count),
// bits 3-1 mode, bit 0 BCD (not used by anyone here).
void IntervalTimer::WriteControl(uint8_t value) {
    const int index = value >> 6;
    if (index == 3) {
        // Read-back: bit 5 clear latches the counts of the channels in bits 1-3.
        if ((value & 0x20) == 0) {
            for (int i = 0; i < 3; ++i) {
                if ((value & (2 << i)) && !channels_[i].latched) channels_[i].latched = Count(channels_[i]);
            }
        }
        return;
    }
    Channel& channel = channels_[index];
    const uint8_t access = (value >> 4) & 3;
    if (access == 0) {
        if (index == 0) Poll();
        if (!channel.latched) channel.latched = Count(channel);
        channel.read_high_next = false;
        return;
    }
    uint8_t mode = (value >> 1) & 7;
    if (mode >= 6) mode -= 4;  // 6 and 7 are aliases of 2 and 3
    channel.access = access;
    channel.mode = mode;
    channel.write_high_next = false;
    channel.read_high_next = false;
    channel.latched.reset();
    if (index == 2) UpdateSpeaker();
}

void IntervalTimer::WriteCount(int index, uint8_t value) {
    Channel& channel = channels_[index];
    switch (channel.access) {
        case 1: LoadCount(index, value); break;
        case 2: LoadCount(index, uint32_t{value} << 8); break;
        default:
            if (!channel.write_high_next) {
                channel.pending_low = value;
                channel.write_high_next = true;
            } else {
                channel.write_high_next = false;
                LoadCount(index, channel.pending_low | (uint32_t{value} << 8));
            }
            break;
    }
}

void IntervalTimer::LoadCount(int index, uint32_t reload) {
    Channel& channel = channels_[index];
    if (index == 0) {
        UpdateTickCount();
        ticks_before_load_ += (Now() - channel.loaded_at) / channel.reload;
    }
    channel.reload = reload == 0 ? 0x10000 : reload;
    channel.loaded_at = Now();
    if (index == 2) UpdateSpeaker();
}

uint8_t IntervalTimer::ReadCount(int index) {
    Channel& channel = channels_[index];
    if (index == 0 && !channel.latched) Poll();
    const uint16_t count = channel.latched ? *channel.latched : Count(channel);
    uint8_t value = 0;
    switch (channel.access) {
        case 1: value = static_cast<uint8_t>(count); channel.latched.reset(); break;
        case 2: value = static_cast<uint8_t>(count >> 8); channel.latched.reset(); break;
        default:
            value = channel.read_high_next ? static_cast<uint8_t>(count >> 8) : static_cast<uint8_t>(count);
            if (channel.read_high_next) channel.latched.reset();
            channel.read_high_next = !channel.read_high_next;
            break;
    }
    return value;
}

// The speaker sounds while channel 2 counts (gate), its output is connected, and it
// generates a square wave.
void IntervalTimer::UpdateSpeaker() {
    const Channel& channel2 = channels_[2];
    const bool on = (port_61_ & (kGate2 | kSpeakerData)) == (kGate2 | kSpeakerData) && channel2.mode == 3;
    const uint32_t hertz = on ? kPitHertz / channel2.reload : 0;
    if (hertz == speaker_hertz_) return;
    speaker_hertz_ = hertz;
    if (sound_) machine_.front->Tone(hertz);
}

}  // namespace machine::timer
