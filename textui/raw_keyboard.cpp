#include "textui/raw_keyboard.h"

#include "platform/interrupts.h"

namespace {

uint8_t PendingScanCode = 0;

}  // namespace

bool KeyWaiting() {
    if (PendingScanCode != 0) return true;
    platform::Registers registers;
    registers.ax = 0x0100;  // keyboard status: ZF set when no key is waiting
    platform::Interrupt(0x16, registers);
    return !registers.zero;
}

uint8_t ReadRawKey() {
    if (PendingScanCode != 0) {
        const uint8_t scan_code = PendingScanCode;
        PendingScanCode = 0;
        return scan_code;
    }
    platform::Registers registers;
    registers.ax = 0x0000;  // read key: AL character, AH scan code
    platform::Interrupt(0x16, registers);
    if (registers.al() != 0) return registers.al();
    if (registers.ah() == 0) return 3;  // Ctrl-Break
    PendingScanCode = registers.ah();
    return 0;
}

void DiscardPendingKeys() {
    while (KeyWaiting()) ReadRawKey();
}

void ClearPendingScanCode() { PendingScanCode = 0; }
