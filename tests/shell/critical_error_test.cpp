// The critical-error handler: a drive that is not ready sets the flag and the DOS call fails
// without asking anyone.

#include <gtest/gtest.h>

#include "platform/dos.h"
#include "platform/interrupts.h"
#include "shell/critical_error.h"
#include "tests/support/test_machine.h"
#include "textui/global_settings.h"

namespace {

void Previous(platform::Registers&) {}

TEST(CriticalErrorTest, InstalledHandlerNotesTheErrorAndAnswersIgnore) {
    test_support::TestMachine pc;
    platform::SetInterruptVector(0x24, Previous);
    GlobalSettings.CriticalError = false;
    InstallCriticalErrorHandler();

    // Drive B has no folder behind it: DOS calls interrupt 24h, then the call fails.
    std::string path;
    EXPECT_NE(platform::GetCurrentDirectory(2, path), platform::DosError::kNone);
    EXPECT_TRUE(GlobalSettings.CriticalError);

    platform::Registers registers;
    registers.ax = 0x1A00;
    platform::Interrupt(0x24, registers);
    EXPECT_EQ(registers.al(), 0);

    RestoreCriticalErrorVector();
    EXPECT_EQ(platform::GetInterruptVector(0x24), Previous);
}

}  // namespace
