// The Compaq adapters: not yet answered beyond the standard VGA registers.

#include "machine/vga/private/chip_family.h"
#include "machine/vga/private/families.h"

namespace machine::vga {

namespace {

class Compaq final : public ChipFamily {};

}  // namespace

const ChipFamily& CompaqFamily() {
    static const Compaq family;
    return family;
}

}  // namespace machine::vga
