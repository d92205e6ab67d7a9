#pragma once
// The delay loop of the ANSI viewer. Each iteration lasts one period of the timer's input
// clock (1193182 Hz, about 0.84 microseconds), whatever the speed of the processor, so a
// delay setting plays a file at the same speed on every machine: the largest, 10000, shows
// about 120 bytes a second.

#include <cstdint>

class AnsiDelayLoop {
public:
    explicit AnsiDelayLoop(uint16_t iterations) : iterations_(iterations) {}

    // One loop: returns when `iterations` timer periods have passed since the previous loop
    // ended (or since now, when the display fell behind).
    void Run();

private:
    uint16_t iterations_;
    uint64_t due_ = 0;
};
