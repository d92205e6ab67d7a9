#include "svga/hicolor_dac.h"

#include <cstdint>

#include "platform/ports.h"

namespace {

constexpr uint16_t kPixelMask = 0x3C6;
constexpr uint16_t kWriteIndex = 0x3C8;
constexpr uint8_t kHiColorSignature = 0x8E;
constexpr int kFurtherReads = 8;
constexpr int kSettleReads = 256;

// A read of 3C8h ends any hidden access.
void EndHiddenAccess() { platform::InPort(kWriteIndex); }

// Read 3C8h, then 3C6h four times: the next access to 3C6h reaches the hidden register (some
// DACs already answer the fourth read with their signature). Answers the fourth read.
uint8_t HiddenAccess() {
    EndHiddenAccess();
    uint8_t value = 0;
    for (int i = 0; i < 4; ++i) value = platform::InPort(kPixelMask);
    return value;
}

}  // namespace

bool DetectHiColorDac() {
    EndHiddenAccess();
    // Until two reads agree; a port that never settles is given up on after a while.
    uint8_t previous = platform::InPort(kPixelMask);
    for (int i = 0; i < kSettleReads; ++i) {
        const uint8_t value = platform::InPort(kPixelMask);
        if (value == previous) break;
        previous = value;
    }

    // Some DACs answer the hidden access with their signature.
    bool signed_dac = HiddenAccess() == kHiColorSignature;
    for (int i = 0; i < kFurtherReads && !signed_dac; ++i) signed_dac = platform::InPort(kPixelMask) == kHiColorSignature;
    if (signed_dac) {
        EndHiddenAccess();
        return true;
    }

    HiddenAccess();
    const uint8_t command = platform::InPort(kPixelMask);
    EndHiddenAccess();
    const uint8_t mask = platform::InPort(kPixelMask);
    const uint8_t written = static_cast<uint8_t>(command ^ 0xFF);
    platform::OutPort(kPixelMask, written);
    HiddenAccess();
    if (platform::InPort(kPixelMask) == written) {
        // The "hidden" reads reach the pixel mask itself: there is no command register.
        EndHiddenAccess();
        platform::OutPort(kPixelMask, mask);
        return false;
    }
    HiddenAccess();
    platform::OutPort(kPixelMask, command);
    EndHiddenAccess();
    platform::OutPort(kPixelMask, mask);
    return true;
}
