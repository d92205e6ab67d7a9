// The MXIC family: not yet answered beyond the standard VGA registers.

#include "machine/vga/private/chip_family.h"
#include "machine/vga/private/families.h"

namespace machine::vga {

namespace {

class Mxic final : public ChipFamily {};

}  // namespace

const ChipFamily& MxicFamily() {
    static const Mxic family;
    return family;
}

}  // namespace machine::vga
