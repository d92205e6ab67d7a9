// The ATI family: not yet answered beyond the standard VGA registers.

#include "machine/vga/private/chip_family.h"
#include "machine/vga/private/families.h"

namespace machine::vga {

namespace {

class Ati final : public ChipFamily {};

}  // namespace

const ChipFamily& AtiFamily() {
    static const Ati family;
    return family;
}

}  // namespace machine::vga
