/*
 * Runs the print job in-process on a headless machine driven by a key script, and collects the
 * printed bytes, the captured text screen and InvertOutput as the job left it. ThroughPort and
 * ThroughScript both lead into Run. ThroughPort routes LPT1 to LPT3 into files and reads those
 * files back afterwards. ThroughScript replaces BIOS service 0x17 with a hook that records each
 * byte as it is printed. Run deletes the previous run's files first, so one PrintJobRun can serve
 * several jobs in a row.
 */
#include "tests/print/print_job.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

#include "machine/printer/printer_ports.h"
#include "machine/program_end.h"
#include "print/print_picture.h"
#include "tests/jobs/job_machine.h"
#include "tests/shell/program_run.h"
#include "textui/global_settings.h"

namespace print_test {

// "Down Down" reaches the resolution item, and the invert variant toggles invert on the way there.
// Each Enter steps the resolution once, then "Up Up Enter" climbs back to Print file. For example,
// steps 2 with invert gives "Down Enter Down Enter Enter Up Up Enter".
std::string LaserDpiThenPrint(int steps, bool invert) {
    std::string keys = invert ? "Down Enter Down" : "Down Down";
    for (int i = 0; i < steps; ++i) keys += " Enter";
    return keys + " Up Up Enter";
}

namespace {

// A file that was never written opens as a failed stream, so its iterator starts at end and the
// result is an empty string.
std::string ReadFileBytes(const std::filesystem::path& path) {
    std::ifstream file(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(file), {});
}

}  // namespace

PrintJobRun::PrintJobRun() = default;

std::string PrintJobRun::ScreenToken() const { return "@text=" + (screens_.path() / "screen.txt").string(); }

PrintResult PrintJobRun::ThroughPort(const std::string& name, const std::string& keys) {
    return Run(name, keys, nullptr);
}

PrintResult PrintJobRun::ThroughScript(const std::string& name, const std::string& keys,
                                       const ScriptedPrinter& printer) {
    return Run(name, keys, &printer);
}

PrintResult PrintJobRun::Run(const std::string& name, const std::string& keys, const ScriptedPrinter* printer) {
    const std::filesystem::path outputs[3] = {screens_.path() / "lpt1.prn", screens_.path() / "lpt2.prn",
                                              screens_.path() / "lpt3.prn"};
    // Stale files from an earlier run would otherwise show up as this run's output; removing a
    // file that does not exist is no error.
    for (const auto& output : outputs) std::filesystem::remove(output);
    std::filesystem::remove(screens_.path() / "screen.txt");
    PrintResult result;
    job_test::JobMachine machine(folder_.path(), [&](machine::Settings& settings) {
        settings.keys = keys;
        for (int port = 0; port < 3; ++port) {
            settings.lpt[port] = {machine::printer::PrinterTarget::Kind::kFile, outputs[port].string()};
        }
    });
    auto& pc = machine.pc();
    if (printer != nullptr) {
        // Only AH 0, print a character, is recorded; other calls such as status queries are left
        // alone. The byte's index is its position before the append, so with failing_byte 150,
        // bytes 0 to 149 answer ready and byte 150 onward answer status.
        pc->bus.SetService(0x17, [&result, printer](platform::Registers& registers) {
            if (registers.ah() != 0x00) return;
            const bool faulty = result.stream.size() >= printer->failing_byte;
            result.stream += static_cast<char>(registers.al());
            registers.set_ah(faulty ? printer->status : printer->ready);
        });
    }
    // ProgramEnd means the program asked for a key after the script had run out.
    try {
        PrintPcxFile(name);
    } catch (const machine::ProgramEnd& end) {
        ADD_FAILURE() << "the job waited for a key the script did not have: " << end.message;
    }
    result.invert_output_after = GlobalSettings.InvertOutput;
    if (printer == nullptr) {
        // Ending the jobs first makes sure every byte is in the port files before they are read;
        // in scripted mode the hook has already filled stream.
        pc->printer->EndJobs();
        result.stream = ReadFileBytes(outputs[0]);
        result.other_ports = ReadFileBytes(outputs[1]) + ReadFileBytes(outputs[2]);
    }
    if (std::filesystem::exists(screens_.path() / "screen.txt")) {
        result.screen = test_support::ReadScreen(screens_.path() / "screen.txt");
    }
    return result;
}

}  // namespace print_test
