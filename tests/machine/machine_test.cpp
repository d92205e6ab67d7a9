// Binding machines: platform calls reach the innermost bound machine, and the outer one again
// once the inner binding ends.

#include <gtest/gtest.h>

#include "machine/machine.h"
#include "machine/program_end.h"
#include "platform/dos.h"
#include "platform/memory.h"
#include "tests/support/test_machine.h"

namespace {

using test_support::TestMachine;

// The inner TestMachine is bound for as long as it is alive. Its heap of 260000 against the outer
// one's 300000 shows which machine HeapFreeBytes reached, and the outer figure coming back after
// the block shows that the binding ended with the inner machine's scope.
TEST(MachineBindingTest, PlatformCallsReachTheInnermostBoundMachine) {
    TestMachine outer([](machine::Settings& settings) { settings.heap_bytes = 300000; });
    {
        TestMachine inner([](machine::Settings& settings) { settings.heap_bytes = 260000; });
        EXPECT_EQ(&machine::CurrentMachine(), &inner.machine());
        EXPECT_EQ(platform::HeapFreeBytes(), 260000u);
        // The settings callback only sets heap_bytes, so a test machine starts headless unless it
        // is told otherwise.
        EXPECT_EQ(inner->settings.display, machine::Display::kHeadless);
    }
    EXPECT_EQ(&machine::CurrentMachine(), &outer.machine());
    EXPECT_EQ(platform::HeapFreeBytes(), 300000u);
}

// Write makes the SUB folder as it needs it, and the whole folder goes when the ScratchFolder goes
// out of scope.
TEST(ScratchFolderTest, HoldsFilesUntilItGoes) {
    std::filesystem::path where;
    {
        test_support::ScratchFolder folder;
        where = folder.path();
        folder.Write("SUB/A.PCX", std::string("\x0A\x05\x01", 3));
        EXPECT_EQ(folder.Read("SUB/A.PCX"), std::string("\x0A\x05\x01", 3));
    }
    EXPECT_FALSE(std::filesystem::exists(where));
}

TEST(ProgramServicesTest, ArgumentsEnvironmentOutputAndTheExitReachTheMachine) {
    TestMachine pc;
    pc->arguments = {"/auto", "CAT.PCX"};
    pc->environment = {"PATH=C:\\DOS", "viztmp=c:\\tmp"};
    EXPECT_EQ(platform::ProgramArguments(), pc->arguments);
    EXPECT_EQ(platform::EnvironmentStrings(), pc->environment);

    // Separate writes collect in standard_output in order, with nothing added between them.
    platform::WriteStandardOutput("You need at least 480 Kb free RAM to run VIZMOR");
    platform::WriteStandardOutput("\r\n");
    EXPECT_EQ(pc->standard_output, "You need at least 480 Kb free RAM to run VIZMOR\r\n");

    try {
        // Terminate does not return: it throws machine::ProgramEnd with the exit code and an empty
        // message.
        platform::Terminate(1);
        FAIL() << "Terminate returned";
    } catch (const machine::ProgramEnd& end) {
        EXPECT_EQ(end.exit_code, 1);
        EXPECT_TRUE(end.message.empty());
    }
}

}  // namespace
