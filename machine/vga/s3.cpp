// The S3 family: not yet answered beyond the standard VGA registers.

#include "machine/vga/private/chip_family.h"
#include "machine/vga/private/families.h"

namespace machine::vga {

namespace {

class S3 final : public ChipFamily {};

}  // namespace

const ChipFamily& S3Family() {
    static const S3 family;
    return family;
}

}  // namespace machine::vga
