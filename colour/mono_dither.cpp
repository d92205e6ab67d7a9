#include "colour/mono_dither.h"

#include <algorithm>
#include <array>
#include <cassert>
#include <iterator>
#include <utility>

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
// How far a share reaches left or right of its pixel.
constexpr uint32_t kReach = 2;

// (weight x error + 7) div 16 for every weight (0 to 7) and error (0 to 31): the largest
// error is 31, the distance of a level from the side it is dithered to.
constexpr auto kShareOf = [] {
    std::array<std::array<uint8_t, kBlackMost + 1>, 8> table{};
    for (uint32_t weight = 0; weight < table.size(); ++weight) {
        for (uint32_t error = 0; error <= kBlackMost; ++error) {
            table[weight][error] = static_cast<uint8_t>((weight * error + 7) / 16);
        }
    }
    return table;
}();

// Gives pixel x's share kShare of its error: added after a black pixel (up to the top level),
// subtracted after a white one (down to 0); `negate` is all ones after a white pixel. Only
// pixels within kReach of an edge need `kAtEdge`, which drops shares that fall outside the row.
template <Share kShare, bool kAtEdge>
inline void GiveShare(uint32_t x, uint32_t n, uint32_t error, uint32_t negate) {
    const int64_t target = static_cast<int64_t>(x) + kShare.offset;
    if constexpr (kAtEdge) {
        if (target < 0 || target >= static_cast<int64_t>(n)) return;
    }
    uint8_t& next = (kShare.next_row ? AuxLine : WorkLine)[static_cast<uint32_t>(target)];
    const int delta = static_cast<int>((kShareOf[kShare.weight][error] ^ negate) - negate);
    next = static_cast<uint8_t>(std::clamp(next + delta, 0, int{kTopLevel}));
}

// Dithers pixel x of an n-pixel row to black (0) or white (1) in WorkLine and spreads its
// error. Without branches, as black and white follow each other unpredictably: the level's
// top bit says white, and 63 - level is level XOR 63 for levels 0 to 63.
template <const auto& kShares, bool kAtEdge>
inline void DitherPixel(uint32_t x, uint32_t n) {
    const uint32_t level = WorkLine[x];
    assert(level <= kTopLevel);
    const uint32_t white = level >> 5;
    const uint32_t negate = 0u - white;
    WorkLine[x] = static_cast<uint8_t>(white);
    const uint32_t error = level ^ (negate & kTopLevel);
    [&]<std::size_t... I>(std::index_sequence<I...>) {
        (GiveShare<kShares[I], kAtEdge>(x, n, error, negate), ...);
    }(std::make_index_sequence<std::size(kShares)>{});
}

template <const auto& kShares>
void DitherPixels(uint32_t n) {
    const uint32_t inner_end = n > kReach ? n - kReach : 0;
    uint32_t x = 0;
    for (; x < std::min(kReach, n); ++x) DitherPixel<kShares, true>(x, n);
    for (; x < inner_end; ++x) DitherPixel<kShares, false>(x, n);
    for (; x < n; ++x) DitherPixel<kShares, true>(x, n);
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
    if (type == kBurkes) {
        DitherPixels<kBurkesShares>(n);
    } else {
        DitherPixels<kFloydSteinbergShares>(n);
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
