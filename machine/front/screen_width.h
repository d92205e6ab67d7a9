#pragma once
// A display narrower than the adapter's text mode (a terminal of fewer than 80 columns, or
// a test that asks for one): the BIOS data area's column count (044Ah) reads as the width
// the person can see, so the program's start-up check refuses to run as it would on such
// a screen.

#include <cstdint>

namespace machine {
class Machine;
}

namespace machine::front {

void LimitScreenColumns(Machine& machine, uint16_t columns);

}  // namespace machine::front
