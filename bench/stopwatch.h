#pragma once
// Timing for the benchmarks: seconds since a moment, and the best of several runs.

#include <algorithm>
#include <chrono>

namespace bench {

using Clock = std::chrono::steady_clock;

inline double SecondsSince(Clock::time_point start) {
    return std::chrono::duration<double>(Clock::now() - start).count();
}

// The shortest time `run` took in `repeats` runs.
inline double BestOf(int repeats, const auto& run) {
    double best = 1e9;
    for (int i = 0; i < repeats; ++i) {
        const Clock::time_point start = Clock::now();
        run();
        best = std::min(best, SecondsSince(start));
    }
    return best;
}

}  // namespace bench
