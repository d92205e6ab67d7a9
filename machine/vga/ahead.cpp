// The Ahead A and B: not yet answered beyond the standard VGA registers.

#include "machine/vga/private/chip_family.h"
#include "machine/vga/private/families.h"

namespace machine::vga {

namespace {

class Ahead final : public ChipFamily {};

}  // namespace

const ChipFamily& AheadFamily() {
    static const Ahead family;
    return family;
}

}  // namespace machine::vga
