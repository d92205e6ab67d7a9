#include "colour/error_spread.h"

#include <cstdlib>
#include <span>

#include "pcx/codec_buffers.h"

namespace {

// One share of an error: which pixel receives it, relative to the pixel whose error it is,
// in the same row (WorkLine) or the next (AuxLine), and its weight in sixteenths.
struct Share {
    int8_t pixel_step;
    bool next_row;
    uint8_t weight;
};

constexpr Share kFloydSteinberg[] = {{1, false, 7}, {-1, true, 3}, {0, true, 5}, {1, true, 1}};
constexpr Share kBurkes[] = {{1, false, 4}, {2, false, 2}, {-2, true, 1}, {-1, true, 2},
                             {0, true, 4},  {1, true, 2},  {2, true, 1}};

void ApplyShare(uint8_t& byte, uint32_t share, bool negative) {
    if (negative) {
        byte = byte > share ? static_cast<uint8_t>(byte - share) : 0;
    } else {
        byte = byte + share < 255 ? static_cast<uint8_t>(byte + share) : 255;
    }
}

void Spread(uint16_t offset, int16_t error, uint16_t pixels, std::span<const Share> shares) {
    const uint32_t magnitude = static_cast<uint32_t>(std::abs(error));
    const int pixel = offset / 3;
    for (const Share& share : shares) {
        const int target = pixel + share.pixel_step;
        if (target < 0 || target >= pixels) continue;
        const uint32_t at = static_cast<uint32_t>(offset + 3 * share.pixel_step);
        uint8_t& byte = share.next_row ? AuxLine[at] : WorkLine[at];
        ApplyShare(byte, (share.weight * magnitude + 7) / 16, error < 0);
    }
}

}  // namespace

void SpreadFloydSteinberg(uint16_t offset, int16_t error, uint16_t pixels) {
    Spread(offset, error, pixels, kFloydSteinberg);
}

void SpreadBurkes(uint16_t offset, int16_t error, uint16_t pixels) { Spread(offset, error, pixels, kBurkes); }
