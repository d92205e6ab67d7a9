// The Realtek family: not yet answered beyond the standard VGA registers.

#include "machine/vga/private/chip_family.h"
#include "machine/vga/private/families.h"

namespace machine::vga {

namespace {

class Realtek final : public ChipFamily {};

}  // namespace

const ChipFamily& RealtekFamily() {
    static const Realtek family;
    return family;
}

}  // namespace machine::vga
