// The Trident family: not yet answered beyond the standard VGA registers.

#include "machine/vga/private/chip_family.h"
#include "machine/vga/private/families.h"

namespace machine::vga {

namespace {

class Trident final : public ChipFamily {};

}  // namespace

const ChipFamily& TridentFamily() {
    static const Trident family;
    return family;
}

}  // namespace machine::vga
