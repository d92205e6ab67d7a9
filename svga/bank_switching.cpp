// The bank routines: VESA window control, and the routine that does nothing for adapters
// with one 64 KB window. The other families' routines are still to come; until then their
// chipsets select nothing.

#include "svga/bank_switching.h"

#include "platform/memory.h"
#include "svga/chipsets.h"
#include "platform/interrupts.h"
#include "svga/video_bios.h"

namespace {

void SelectNoBank() {}

// The window position in granularity units for 64 KB window CurrentBank, set for window A
// and window B so that reads and writes address the same memory. A granularity of 0 (which
// no BIOS should report) is taken as 64 KB rather than dividing by it.
void SelectVesaBank() {
    const platform::FarAddress info = SvgaDriver.VesaModeInfoBlock;
    uint16_t granularity_kb = platform::ReadWord({info.segment, static_cast<uint16_t>(info.offset + 4)});
    if (granularity_kb == 0) granularity_kb = 64;
    const uint16_t position = static_cast<uint16_t>((SvgaDriver.CurrentBank * 64u) / granularity_kb);
    platform::VideoBios(0x4F05, 0x0000, 0, position);
    platform::VideoBios(0x4F05, 0x0001, 0, position);
}

}  // namespace

SelectBankRoutine BankRoutineFor(uint16_t chipset) {
    return chipset == kChipsetVesa ? SelectVesaBank : SelectNoBank;
}
