// Drawing a 1024 x 768 picture line by line through the driver into the emulated adapter,
// in 256 colours, 64k colours and true colour: frames per second, beside a plain memcpy of
// the same bytes into a host buffer (the floor: moving the bytes at all).
//
//   putline_bench [FRAMES]

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "bench/stopwatch.h"
#include "machine/machine.h"
#include "platform/memory.h"
#include "svga/svga_driver.h"

namespace {

using bench::Clock;
using bench::SecondsSince;

using PutLine = void (*)(platform::FarAddress, uint16_t, uint16_t, uint16_t, uint16_t);

constexpr uint16_t kWidth = 1024;
constexpr uint16_t kHeight = 768;

struct Depth {
    const char* name;
    uint16_t mode;
    int bytes_per_pixel;
    PutLine put_line;
};

}  // namespace

int main(int argc, char** argv) {
    const int frames = argc > 1 ? std::atoi(argv[1]) : 20;
    machine::Settings settings;
    settings.display = machine::Display::kHeadless;
    machine::Machine pc(settings);
    machine::MachineBinding binding(pc);
    DriverInit();

    std::printf("%-12s %12s %12s %10s\n", "depth", "PutLine fps", "memcpy fps", "ratio");
    const Depth depths[] = {{"256 colours", 0x105, 1, PutLine8},
                            {"64k colours", 0x117, 2, PutLine16},
                            {"16M colours", 0x118, 3, PutLine24}};
    for (const Depth& depth : depths) {
        SetVideoMode(depth.mode);
        if (ModeSetOk() == 0) {
            std::fprintf(stderr, "putline_bench: mode %Xh could not be set\n", depth.mode);
            return 1;
        }
        const uint32_t line_bytes = uint32_t{kWidth} * depth.bytes_per_pixel;
        platform::FarAddress line;
        if (!platform::HeapAllocate(line_bytes, line)) return 1;
        uint8_t* bytes = platform::ConventionalPointer(line, line_bytes);
        for (uint32_t i = 0; i < line_bytes; ++i) bytes[i] = static_cast<uint8_t>(i * 7);

        Clock::time_point start = Clock::now();
        for (int frame = 0; frame < frames; ++frame) {
            for (uint16_t y = 0; y < kHeight; ++y) depth.put_line(line, 0, y, kWidth, kWidth);
        }
        const double put_seconds = SecondsSince(start);

        std::vector<uint8_t> target(size_t{line_bytes} * kHeight);
        start = Clock::now();
        for (int frame = 0; frame < frames; ++frame) {
            for (uint16_t y = 0; y < kHeight; ++y) std::memcpy(target.data() + size_t{y} * line_bytes, bytes, line_bytes);
            // Keeps the copies from being optimised away.
            if (target[frame % target.size()] == 0xFF) std::puts("");
        }
        const double copy_seconds = SecondsSince(start);
        std::printf("%-12s %12.1f %12.1f %9.1fx\n", depth.name, frames / put_seconds, frames / copy_seconds,
                    put_seconds / copy_seconds);
    }
    return 0;
}
