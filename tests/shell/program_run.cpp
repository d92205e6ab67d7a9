/*
 * Runs the program in-process through the machine's boot with a headless display, sound off and
 * the key script in its environment, inside a chosen host folder, and collects the exit code and
 * both output streams. The caller's environment entries and arguments are added after the fixed
 * ones. ReadScreen splits a screen file written by the script into its lines.
 */
#include "tests/shell/program_run.h"

#include <fstream>
#include <sstream>

#include "machine/boot/boot.h"
#include "shell/startup.h"

namespace test_support {

namespace {

// Keeps the host's current folder for the test's duration.
class CurrentFolder {
public:
    // The old folder is saved before the change, and the destructor puts it back, even when Boot
    // throws.
    explicit CurrentFolder(const std::filesystem::path& folder) : saved_(std::filesystem::current_path()) {
        std::filesystem::current_path(folder);
    }
    ~CurrentFolder() { std::filesystem::current_path(saved_); }

private:
    std::filesystem::path saved_;
};

}  // namespace

ProgramRun RunVizmor(const std::filesystem::path& folder, const std::string& keys,
                     const std::vector<std::string>& environment, const std::vector<std::string>& arguments) {
    std::vector<std::string> entries = {"VIZMOR_DISPLAY=headless", "VIZMOR_SOUND=off", "VIZMOR_KEYS=" + keys};
    entries.insert(entries.end(), environment.begin(), environment.end());
    std::vector<const char*> env;
    for (const std::string& entry : entries) env.push_back(entry.c_str());
    // The environment ends with a null pointer; argv does not, since its count goes to Boot.
    env.push_back(nullptr);
    // "vizmor" is argv[0], so the caller's first argument is argv[1].
    std::vector<const char*> argv = {"vizmor"};
    for (const std::string& argument : arguments) argv.push_back(argument.c_str());

    CurrentFolder current(folder);
    std::ostringstream output, errors;
    ProgramRun run;
    run.exit_code = machine::boot::Boot(static_cast<int>(argv.size()), argv.data(), env.data(), VizmorMain,
                                        output, errors);
    run.output = output.str();
    run.errors = errors.str();
    return run;
}

std::vector<std::string> ReadScreen(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::vector<std::string> lines;
    // getline drops only the '\n', so in binary mode a "\r\n" line keeps its '\r'. A missing file
    // gives an empty vector.
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

}  // namespace test_support
