#pragma once
// Timing whole processes for the benchmarks that set VIZMOR beside the programs people use
// instead: each command runs through the shell in a folder, and the best wall time and the
// peak resident memory of its processes count.

#include <filesystem>
#include <string>

namespace bench {

struct Timing {
    double seconds = 1e9;  // best wall time
    long peak_kb = 0;      // largest resident size seen
    bool failed = false;   // some run did not end with exit code 0
};

// Runs `command` through /bin/sh in `folder` `runs` times.
Timing Time(const std::string& command, const std::filesystem::path& folder, int runs);

// VIZMOR headless with the key script `keys` (sound off, the most extended memory), as a
// shell command for Time.
std::string VizmorCommand(const std::string& keys);

// One line of a table: the tool, what it did, its time and memory.
void PrintTiming(const char* tool, const char* task, const Timing& timing);

// A fresh folder for the pictures of one benchmark run; empty on failure.
std::filesystem::path MakeScratchFolder(const std::string& name);

}  // namespace bench
