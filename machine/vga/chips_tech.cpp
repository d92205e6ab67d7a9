// The Chips and Technologies family: not yet answered beyond the standard VGA registers.

#include "machine/vga/private/chip_family.h"
#include "machine/vga/private/families.h"

namespace machine::vga {

namespace {

class ChipsTech final : public ChipFamily {};

}  // namespace

const ChipFamily& ChipsTechFamily() {
    static const ChipsTech family;
    return family;
}

}  // namespace machine::vga
