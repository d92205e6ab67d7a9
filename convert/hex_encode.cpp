#include "convert/hex_encode.h"

#include <array>
#include <cassert>
#include <cstring>

#include "pcx/codec_buffers.h"

namespace {

// The two digits of every byte value, the high nibble's first.
constexpr std::array<std::array<uint8_t, 2>, 256> kDigitPairs = [] {
    constexpr char kDigits[] = "0123456789ABCDEF";
    std::array<std::array<uint8_t, 2>, 256> pairs{};
    for (std::size_t byte = 0; byte < pairs.size(); ++byte) {
        pairs[byte] = {static_cast<uint8_t>(kDigits[byte >> 4]), static_cast<uint8_t>(kDigits[byte & 0x0F])};
    }
    return pairs;
}();

}  // namespace

void HexEncode(uint16_t n) {
    assert(2u * n <= WorkLine.size());
    for (uint32_t i = 0; i < n; ++i) std::memcpy(WorkLine.data() + 2 * i, kDigitPairs[GrayLine[i]].data(), 2);
}
