// The Advance Logic family: not yet answered beyond the standard VGA registers.

#include "machine/vga/private/chip_family.h"
#include "machine/vga/private/families.h"

namespace machine::vga {

namespace {

class AdvanceLogic final : public ChipFamily {};

}  // namespace

const ChipFamily& AdvanceLogicFamily() {
    static const AdvanceLogic family;
    return family;
}

}  // namespace machine::vga
