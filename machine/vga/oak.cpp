// The OAK family: not yet answered beyond the standard VGA registers.

#include "machine/vga/private/chip_family.h"
#include "machine/vga/private/families.h"

namespace machine::vga {

namespace {

class Oak final : public ChipFamily {};

}  // namespace

const ChipFamily& OakFamily() {
    static const Oak family;
    return family;
}

}  // namespace machine::vga
