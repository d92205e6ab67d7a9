/*
 * Serves interrupt 16h from a deque of BiosKey, registered on the bus at construction. Front ends
 * add keys with Press and PressCtrlBreak. A read blocks by calling the front end's
 * KeyboardIdle(true) until a key arrives. A status query calls KeyboardIdle(false) once and then
 * peeks. Both copy the key's shift flags into the byte at 0417h.
 */
#include "machine/keyboard/keyboard.h"

#include "machine/front/front_end.h"
#include "machine/machine.h"
#include "machine/memory.h"

namespace machine::keyboard {

namespace {
constexpr uint32_t kShiftFlagsAddress = 0x417;
constexpr uint32_t kExtendedShiftFlagsAddress = 0x418;
constexpr uint32_t kBreakFlagAddress = 0x471;  // bit 7: Ctrl-Break was pressed
}  // namespace

Keyboard::Keyboard(Machine& machine) : machine_(machine) {
    machine_.bus.SetService(0x16, [this](platform::Registers& registers) { Service(registers); },
                            Bus::Activity::kWaiting);
}

bool Keyboard::Press(const BiosKey& key) {
    // A full buffer drops the key and tells the caller with false.
    if (Full()) return false;
    buffer_.push_back(key);
    return true;
}

void Keyboard::PressCtrlBreak() {
    platform::Registers registers;
    // Interrupt 1Bh runs with fresh registers before the flag is set and the buffer is replaced.
    machine_.bus.CallInterrupt(0x1B, registers);
    Memory& memory = *machine_.memory;
    memory.SetByte(kBreakFlagAddress, memory.Byte(kBreakFlagAddress) | 0x80);
    buffer_.clear();  // the BIOS empties its ring before it stores the break code
    buffer_.push_back(kCtrlBreakKey);
}

void Keyboard::Service(platform::Registers& registers) {
    switch (registers.ah()) {
        case 0x00: ReadKey(registers, false); break;
        case 0x10: ReadKey(registers, true); break;
        case 0x01: KeyStatus(registers, false); break;
        case 0x11: KeyStatus(registers, true); break;
        // Function 02h answers the shift byte; 12h adds the extended byte in AH. Unknown functions
        // leave the registers as they were.
        case 0x02: registers.set_al(machine_.memory->Byte(kShiftFlagsAddress)); break;
        case 0x12:
            registers.set_al(machine_.memory->Byte(kShiftFlagsAddress));
            registers.set_ah(machine_.memory->Byte(kExtendedShiftFlagsAddress));
            break;
        default: break;
    }
}

void Keyboard::ReadKey(platform::Registers& registers, bool extended) {
    // The bus is told once that the program waits; the loop then idles the front end until a key
    // arrives.
    if (buffer_.empty()) machine_.bus.ProgramWaits();
    while (buffer_.empty()) machine_.front->KeyboardIdle(true);
    const BiosKey key = buffer_.front();
    buffer_.pop_front();
    SetShiftFlags(key.shift_flags);
    registers.ax = CodeFor(key, extended);
}

void Keyboard::KeyStatus(platform::Registers& registers, bool extended) {
    machine_.front->KeyboardIdle(false);
    // The key stays queued; an empty buffer sets the zero flag and leaves AX alone.
    registers.zero = buffer_.empty();
    if (!buffer_.empty()) {
        SetShiftFlags(buffer_.front().shift_flags);
        registers.ax = CodeFor(buffer_.front(), extended);
    }
}

// The modifiers of the key just read are still held while the program looks at the flags
// (Alt for an Alt+letter key, Shift for a shifted character).
void Keyboard::SetShiftFlags(uint8_t flags) {
    machine_.memory->SetByte(kShiftFlagsAddress, flags);
}

uint16_t Keyboard::CodeFor(const BiosKey& key, bool extended) {
    // Example: Up is {0, 48h, cursor block}, so function 10h answers 48E0h and 00h answers 4800h.
    const uint8_t character = extended && key.cursor_block ? 0xE0 : key.character;
    return static_cast<uint16_t>(key.scan << 8 | character);
}

}  // namespace machine::keyboard
