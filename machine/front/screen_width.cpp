/*
 * Caps the column count the program reads from the BIOS data area at the given width, through a
 * read watch on that word's two bytes.
 */
#include "machine/front/screen_width.h"

#include "machine/machine.h"
#include "machine/memory.h"

namespace machine::front {

namespace {
constexpr uint32_t kColumnsAddress = 0x44A;
}  // namespace

void LimitScreenColumns(Machine& machine, uint16_t columns) {
    Memory& memory = *machine.memory;
    machine.bus.WatchReads(kColumnsAddress, kColumnsAddress + 1, [&memory, columns] {
        // Only larger values are lowered, so a mode narrower than the limit reads unchanged.
        if (memory.Word(kColumnsAddress) > columns) memory.SetWord(kColumnsAddress, columns);
    });
}

}  // namespace machine::front
