// Booting a program: settings refused before anything runs, the program's arguments and
// environment, standard output after the run, and each way a run ends.

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "machine/boot/boot.h"
#include "platform/dos.h"
#include "platform/interrupts.h"

namespace {

// What one Boot call leaves: its return code and all text sent to its standard output and error
// streams.
struct BootRun {
    int exit_code;
    std::string output;
    std::string errors;
};

// Each test program sets this as its first step, so a test can tell whether Boot reached the
// program at all; BootWith clears it before every run.
bool program_ran = false;

// The environment is handed over like main's, as an array ended by a null pointer, hence the push.
// `argv` defaults to the program name alone. Both streams are captured so the result holds
// everything printed.
BootRun BootWith(std::vector<const char*> environment, machine::boot::ProgramEntry entry,
             std::vector<const char*> argv = {"vizmor"}) {
    environment.push_back(nullptr);
    program_ran = false;
    std::ostringstream output, errors;
    const int code = machine::boot::Boot(static_cast<int>(argv.size()), argv.data(), environment.data(),
                                         entry, output, errors);
    return {code, output.str(), errors.str()};
}

// Writes each program argument, then only the VIZTMP entries of the environment, each line ending
// in CR LF.
int EchoArgumentsAndEnvironment() {
    program_ran = true;
    for (const std::string& argument : platform::ProgramArguments()) platform::WriteStandardOutput(argument + "\r\n");
    for (const std::string& entry : platform::EnvironmentStrings()) {
        if (entry.starts_with("VIZTMP=")) platform::WriteStandardOutput(entry + "\r\n");
    }
    return 0;
}

// No return follows Terminate: the call ends the run here with code 1.
int RefuseToRun() {
    program_ran = true;
    platform::WriteStandardOutput("You must have at least 80 columns to run VIZMOR\r\n");
    platform::Terminate(1);
}

// Never returns by itself; the run ends only when the key script (two keys in the test) runs out.
int ReadKeysForever() {
    program_ran = true;
    for (;;) {
        platform::Registers registers;
        platform::Interrupt(0x16, registers);
    }
}

TEST(BootTest, RunsTheProgramWithItsArgumentsAndPrintsItsOutputAfterwards) {
    const BootRun run = BootWith({"VIZMOR_DISPLAY=headless", "VIZTMP=c:\\tmp"}, EchoArgumentsAndEnvironment,
                             {"vizmor", "/AUTO", "cat.pcx"});
    EXPECT_EQ(run.exit_code, 0);
    // The arguments start after "vizmor", and each "\r\n" the program wrote arrives on the output
    // as "\n".
    EXPECT_EQ(run.output, "/AUTO\ncat.pcx\nVIZTMP=c:\\tmp\n");
    EXPECT_EQ(run.errors, "");
}

TEST(BootTest, TerminateEndsTheRunWithItsCodeAndTheOutputSoFar) {
    const BootRun run = BootWith({"VIZMOR_DISPLAY=headless"}, RefuseToRun);
    EXPECT_EQ(run.exit_code, 1);
    EXPECT_EQ(run.output, "You must have at least 80 columns to run VIZMOR\n");
}

TEST(BootTest, AUsedUpKeyScriptEndsTheRunWithCode3) {
    const BootRun run = BootWith({"VIZMOR_DISPLAY=headless", "VIZMOR_KEYS=Esc F1"}, ReadKeysForever);
    EXPECT_EQ(run.exit_code, 3);
    EXPECT_EQ(run.errors, "key script used up\n");
}

TEST(BootTest, ABadSettingIsRefusedWithOneLineNamingItBeforeTheProgramRuns) {
    const char* bad[] = {"VIZMOR_DISPLAY=paper", "VIZMOR_XMS_KB=70000", "VIZMOR_KEYS=Enter Bogus",
                         "VIZMOR_SOUND=loud", "VIZMOR_DRIVES=C", "VIZMOR_REFUSE_MODE=13", "VIZMOR_REFUSE_MODE=4000",
                         "VIZMOR_REFUSE_MODE=10x", "VIZMOR_LPT1=lp", "VIZMOR_LPT2=file:", "VIZMOR_LPT3=printer:x"};
    for (const char* setting : bad) {
        SCOPED_TRACE(setting);
        const BootRun run = BootWith({"VIZMOR_DISPLAY=headless", setting}, EchoArgumentsAndEnvironment);
        EXPECT_EQ(run.exit_code, 2);
        EXPECT_FALSE(program_ran);
        // The setting's name is everything before '='. The error text must start with that name
        // and ": ".
        const std::string name = std::string(setting).substr(0, std::string(setting).find('='));
        EXPECT_TRUE(run.errors.starts_with(name + ": ")) << run.errors;
        // The only newline is the last character, so the refusal is exactly one line.
        EXPECT_EQ(run.errors.find('\n'), run.errors.size() - 1);
        EXPECT_EQ(run.output, "");
    }
}

}  // namespace
