// The Paradise family: not yet answered beyond the standard VGA registers.

#include "machine/vga/private/chip_family.h"
#include "machine/vga/private/families.h"

namespace machine::vga {

namespace {

class Paradise final : public ChipFamily {};

}  // namespace

const ChipFamily& ParadiseFamily() {
    static const Paradise family;
    return family;
}

}  // namespace machine::vga
