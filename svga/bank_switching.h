#pragma once
// The per-chipset routines that map window CurrentBank at A000:0000.

#include <cstdint>

#include "svga/private/driver_state.h"

// The bank routine of `chipset` (one of 45; unknown chipsets get the one that does nothing).
SelectBankRoutine BankRoutineFor(uint16_t chipset);
