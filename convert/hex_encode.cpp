#include "convert/hex_encode.h"

#include <cassert>

#include "pcx/codec_buffers.h"

void HexEncode(uint16_t n) {
    static constexpr char kDigits[] = "0123456789ABCDEF";
    assert(2u * n <= WorkLine.size());
    for (uint32_t i = 0; i < n; ++i) {
        const uint8_t byte = GrayLine[i];
        WorkLine[2 * i] = static_cast<uint8_t>(kDigits[byte >> 4]);
        WorkLine[2 * i + 1] = static_cast<uint8_t>(kDigits[byte & 0x0F]);
    }
}
