/*
 * Replaces the DOS critical-error vector with a handler that only records the failure in
 * CriticalError and answers ignore in AL. A failing disk call then returns to its caller with an
 * error instead of prompting. Restore writes back whatever Install saved, so Install must run
 * first.
 */
#include "shell/critical_error.h"

#include "platform/interrupts.h"
#include "textui/global_settings.h"

namespace {

constexpr uint8_t kCriticalErrorInterrupt = 0x24;
constexpr uint8_t kIgnoreError = 0;  // the answer in AL

platform::InterruptHandler SavedCriticalErrorVector = nullptr;

}  // namespace

void CriticalErrorHandler(platform::Registers& registers) {
    GlobalSettings.CriticalError = true;
    registers.set_al(kIgnoreError);
}

void InstallCriticalErrorHandler() {
    SavedCriticalErrorVector = platform::GetInterruptVector(kCriticalErrorInterrupt);
    platform::SetInterruptVector(kCriticalErrorInterrupt, CriticalErrorHandler);
}

void RestoreCriticalErrorVector() {
    platform::SetInterruptVector(kCriticalErrorInterrupt, SavedCriticalErrorVector);
}
