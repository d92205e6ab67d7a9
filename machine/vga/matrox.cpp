// The Matrox adapter: not yet answered beyond the standard VGA registers.

#include "machine/vga/private/chip_family.h"
#include "machine/vga/private/families.h"

namespace machine::vga {

namespace {

class Matrox final : public ChipFamily {};

}  // namespace

const ChipFamily& MatroxFamily() {
    static const Matrox family;
    return family;
}

}  // namespace machine::vga
