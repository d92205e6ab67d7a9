#pragma once
// The keyboard BIOS: interrupt 16h (00h read, 01h status, 02h shift flags, and their
// extended forms 10h-12h), a buffer of keys, the shift flags at 0417h and Ctrl-Break.
// Front ends press keys into it; every query of the program is an idle point of the front
// end, which is how keys arrive and the screen gets shown.

#include <cstddef>
#include <cstdint>
#include <deque>

#include "machine/keyboard/bios_key.h"
#include "platform/registers.h"

namespace machine {
class Machine;
}

namespace machine::keyboard {

class Keyboard {
public:
    // As the BIOS's ring in the data area: 16 slots, one always free.
    static constexpr std::size_t kCapacity = 15;

    explicit Keyboard(Machine& machine);

    // A key went down. Answers false when the buffer is full and the key was not taken.
    bool Press(const BiosKey& key);
    // Ctrl-Break: empties the buffer, calls interrupt 1Bh, sets the break flag at 0471h and
    // leaves 0000h in the buffer.
    void PressCtrlBreak();
    bool Full() const { return buffer_.size() >= kCapacity; }
    bool Empty() const { return buffer_.empty(); }
    void Clear() { buffer_.clear(); }

    void Service(platform::Registers& registers);

private:
    void ReadKey(platform::Registers& registers, bool extended);
    void KeyStatus(platform::Registers& registers, bool extended);
    void SetShiftFlags(uint8_t flags);
    static uint16_t CodeFor(const BiosKey& key, bool extended);

    Machine& machine_;
    std::deque<BiosKey> buffer_;
};

}  // namespace machine::keyboard
