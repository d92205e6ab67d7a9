/*
 * Folds the two-byte extended keys that ReadRawKey delivers into one key code. WaitForKey and
 * ReadYes build on that, and the Ctrl-Break vector is saved, replaced and restored.
 */
#include "textui/keyboard.h"

#include "platform/interrupts.h"
#include "platform/memory.h"
#include "textui/raw_keyboard.h"

bool LastKeyExtended = false;

namespace {

constexpr uint8_t kBreakInterrupt = 0x1B;
constexpr uint16_t kKeyboardFlagsOffset = 0x17;

platform::InterruptHandler SavedBreakHandler = nullptr;

void IgnoreBreak(platform::Registers&) {}

}  // namespace

// A zero byte marks an extended key, and the next ReadRawKey gives its scan code. Home, scan code
// 71, becomes 199.
uint8_t ReadKeyCode() {
    const uint8_t character = ReadRawKey();
    if (character != 0) {
        LastKeyExtended = false;
        return character;
    }
    LastKeyExtended = true;
    return static_cast<uint8_t>(ReadRawKey() + 128);
}

void WaitForKey(uint8_t first, uint8_t second) {
    for (;;) {
        const uint8_t key = ReadKeyCode();
        // Checking LastKeyExtended keeps an extended code that happens to equal `first` or
        // `second` from counting as a match.
        if (!LastKeyExtended && (key == first || key == second)) return;
    }
}

bool ReadYes() {
    const uint8_t key = ReadKeyCode();
    return !LastKeyExtended && (key == 'Y' || key == 'y');
}

uint8_t KeyboardFlags() { return platform::ReadByte({platform::kBiosDataSegment, kKeyboardFlagsOffset}); }

void SaveBreakVector() {
    SavedBreakHandler = platform::GetInterruptVector(kBreakInterrupt);
    LastKeyExtended = false;
}

// Interrupt 1Bh is pointed at a handler that does nothing, so Ctrl-Break has no effect until
// RestoreBreak.
void DisableBreak() { platform::SetInterruptVector(kBreakInterrupt, IgnoreBreak); }

// SaveBreakVector must have run first; until then the saved handler is still null.
void RestoreBreak() { platform::SetInterruptVector(kBreakInterrupt, SavedBreakHandler); }
