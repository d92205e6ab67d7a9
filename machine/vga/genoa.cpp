// The Genoa family: not yet answered beyond the standard VGA registers.

#include "machine/vga/private/chip_family.h"
#include "machine/vga/private/families.h"

namespace machine::vga {

namespace {

class Genoa final : public ChipFamily {};

}  // namespace

const ChipFamily& GenoaFamily() {
    static const Genoa family;
    return family;
}

}  // namespace machine::vga
