#include "colour/mono_dither.h"

#include <algorithm>
#include <cassert>

#include "pcx/codec_buffers.h"

namespace {

constexpr uint8_t kTopLevel = 63;
constexpr uint8_t kBlackMost = 31;  // the highest level that is dithered to black

// One share of an error: where it goes (a row and a column offset) and its weight in 16ths.
struct Share {
    bool next_row;
    int8_t offset;
    uint8_t weight;
};

constexpr Share kFloydSteinbergShares[] = {
    {false, 1, 7}, {true, -1, 3}, {true, 0, 5}, {true, 1, 1}};
constexpr Share kBurkesShares[] = {
    {false, 1, 4}, {false, 2, 2}, {true, -2, 1}, {true, -1, 2}, {true, 0, 4}, {true, 1, 2}, {true, 2, 1}};

// Spreads the error `error` of pixel `x` of an n-pixel row: added (up to the top level) after a
// black pixel, subtracted (down to 0) after a white one.
template <std::size_t N>
void SpreadError(const Share (&shares)[N], uint32_t x, uint32_t n, uint8_t error, bool white) {
    for (const Share& share : shares) {
        const int64_t target = static_cast<int64_t>(x) + share.offset;
        if (target < 0 || target >= static_cast<int64_t>(n)) continue;
        uint8_t& level = (share.next_row ? AuxLine : WorkLine)[static_cast<uint32_t>(target)];
        const uint8_t amount = static_cast<uint8_t>((share.weight * error + 7) / 16);
        level = white ? static_cast<uint8_t>(std::max(0, level - amount))
                      : static_cast<uint8_t>(std::min<int>(kTopLevel, level + amount));
    }
}

}  // namespace

void ExpandGrayLine(uint16_t w, uint16_t f) {
    assert(f >= 1 && f <= 3 && static_cast<uint32_t>(w) * f <= GrayLine.size());
    if (f == 1) return;
    // From the end, so that no level is overwritten before it is repeated.
    for (uint32_t i = w; i-- > 0;) std::fill_n(GrayLine.begin() + i * f, f, GrayLine[i]);
}

void DitherMonoRow(uint16_t n, uint8_t type) {
    assert(type == kFloydSteinberg || type == kBurkes);
    assert(n + 16u <= WorkLine.size());
    for (uint32_t x = 0; x < n; ++x) {
        const uint8_t level = WorkLine[x];
        assert(level <= kTopLevel);
        const bool white = level > kBlackMost;
        WorkLine[x] = white ? 1 : 0;
        const uint8_t error = white ? static_cast<uint8_t>(kTopLevel - level) : level;
        if (type == kBurkes) {
            SpreadError(kBurkesShares, x, n, error, white);
        } else {
            SpreadError(kFloydSteinbergShares, x, n, error, white);
        }
    }
    std::fill_n(WorkLine.begin() + n, 16, 0);
    const uint32_t packed = (n + 15u) / 8;
    for (uint32_t k = 0; k < packed; ++k) {
        uint8_t byte = 0;
        for (uint32_t bit = 0; bit < 8; ++bit) byte = static_cast<uint8_t>(byte << 1 | WorkLine[8 * k + bit]);
        WorkLine[k] = byte;
    }
    WorkLine[packed] = 0;
    WorkLine[packed + 1] = 0;
}
