#pragma once
// Runs the whole program in-process on a headless machine in a host folder, with a key
// script, and hands back how it ended and the screens the script wrote.

#include <filesystem>
#include <string>
#include <vector>

namespace test_support {

struct ProgramRun {
    int exit_code = 0;
    std::string output;  // standard output
    std::string errors;  // standard error
};

// Starts VIZMOR in `folder` (the host's current folder while it runs) with the VIZMOR_KEYS
// script `keys`, further environment entries ("NAME=value") and program arguments.
ProgramRun RunVizmor(const std::filesystem::path& folder, const std::string& keys,
                     const std::vector<std::string>& environment = {},
                     const std::vector<std::string>& arguments = {});

// The lines of a screen written by @text (without their line ends).
std::vector<std::string> ReadScreen(const std::filesystem::path& file);

}  // namespace test_support
