#pragma once
// A print job run in-process on a headless machine: a picture written as P.PCX into a
// scratch folder, F6's job started on it with a key script, and the bytes the program
// handed to the BIOS printer service for LPT1.

#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "tests/print/mono_pictures.h"
#include "tests/support/test_machine.h"

namespace print_test {

// Keys for the two questions: the printer kind, then the settings menu (each setting
// chosen returns to its item, so Up leads back to " Print file    ").
inline constexpr const char* kMatrix = "Enter";
inline constexpr const char* kLaser = "Down Enter";
inline constexpr const char* kPrint = "Enter";
inline constexpr const char* kInvertThenPrint = "Down Enter Up Enter";
inline constexpr const char* kHighThenPrint = "Down Down Enter Up Up Enter";
inline constexpr const char* kHighInvertThenPrint = "Down Enter Down Enter Up Up Enter";
// The LaserJet's resolution stepped `steps` times from 300 (75, 100, 150, 300), then print.
std::string LaserDpiThenPrint(int steps, bool invert);

// A printer that answers `status` from byte `failing_byte` (0-based) on and `ready` before.
struct ScriptedPrinter {
    std::size_t failing_byte = SIZE_MAX;
    uint8_t status = 0;
    uint8_t ready = 0x90;
};

struct PrintResult {
    std::string stream;                // what the program sent to LPT1 (every BIOS call, faulty or not)
    std::string other_ports;           // what went to LPT2 and LPT3
    std::vector<std::string> screen;   // the text screen written by @text in the keys, if any
    bool invert_output_after = true;   // GlobalSettings.InvertOutput after the job
};

class PrintJobRun {
public:
    PrintJobRun();

    const std::filesystem::path& folder() const { return folder_.path(); }
    // The screen file to name in keys: "@text=" + ScreenPath().
    std::string ScreenToken() const;

    // Prints `name` (already in the folder) with `keys` through the real port LPT1, whose
    // bytes go to a file; the job is ended before the file is read.
    PrintResult ThroughPort(const std::string& name, const std::string& keys);
    // The same through a scripted printer in place of the BIOS service.
    PrintResult ThroughScript(const std::string& name, const std::string& keys, const ScriptedPrinter& printer);

private:
    PrintResult Run(const std::string& name, const std::string& keys, const ScriptedPrinter* printer);

    test_support::ScratchFolder folder_;
    test_support::ScratchFolder screens_;
};

}  // namespace print_test
