/*
 * Runs a benchmark command through sh in a given folder, once per run, keeping its fastest wall
 * time, its largest peak resident size and whether any run failed. The clock spans the fork, the
 * command and the wait, so start-up of the shell is counted. VizmorCommand builds the headless
 * command line with its environment, PrintTiming writes one result line, and MakeScratchFolder
 * makes the uniquely named folder the commands run in, or answers an empty path.
 */
#include "bench/process_timing.h"

#include <stdlib.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>

namespace bench {

Timing Time(const std::string& command, const std::filesystem::path& folder, int runs) {
    Timing timing;
    for (int i = 0; i < runs; ++i) {
        const auto start = std::chrono::steady_clock::now();
        const pid_t child = fork();
        if (child == 0) {
            // 126 and 127 are non-zero statuses, so a folder or shell that fails marks the timing
            // failed.
            if (chdir(folder.c_str()) != 0) _exit(126);
            execl("/bin/sh", "sh", "-c", command.c_str(), static_cast<char*>(nullptr));
            _exit(127);
        }
        int status = 0;
        rusage usage{};
        // wait4 both reaps the child and fills in its resource usage, whose ru_maxrss gives the
        // peak.
        wait4(child, &status, 0, &usage);
        const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) timing.failed = true;
        // Time takes the minimum over the runs and peak memory the maximum.
        timing.seconds = std::min(timing.seconds, seconds);
        timing.peak_kb = std::max(timing.peak_kb, usage.ru_maxrss);
    }
    return timing;
}

std::string VizmorCommand(const std::string& keys) {
    return "VIZMOR_DISPLAY=headless VIZMOR_SOUND=off VIZMOR_XMS_KB=65535 VIZMOR_KEYS='" + keys + "' '" VIZMOR_PATH
           "' > /dev/null";
}

void PrintTiming(const char* tool, const char* task, const Timing& timing) {
    std::printf("  %-12s %-4s %9.0f ms %9.1f MB%s\n", tool, task, 1000 * timing.seconds, timing.peak_kb / 1024.0,
                timing.failed ? "  (failed)" : "");
}

std::filesystem::path MakeScratchFolder(const std::string& name) {
    std::string pattern = (std::filesystem::temp_directory_path() / (name + "-XXXXXX")).string();
    if (mkdtemp(pattern.data()) == nullptr) return {};
    return pattern;
}

}  // namespace bench
