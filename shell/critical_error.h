#pragma once
// The DOS critical-error handler (interrupt 24h) while the program runs: it notes the error
// in CriticalError and tells DOS to ignore it, so the user is never asked.

#include "platform/registers.h"

void CriticalErrorHandler(platform::Registers& registers);

// Saves the current interrupt 24h vector and installs CriticalErrorHandler; puts it back.
void InstallCriticalErrorHandler();
void RestoreCriticalErrorVector();
