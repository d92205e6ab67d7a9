// The Video 7 family: not yet answered beyond the standard VGA registers.

#include "machine/vga/private/chip_family.h"
#include "machine/vga/private/families.h"

namespace machine::vga {

namespace {

class Video7 final : public ChipFamily {};

}  // namespace

const ChipFamily& Video7Family() {
    static const Video7 family;
    return family;
}

}  // namespace machine::vga
