#include "colour/mono_dither.h"

#include <algorithm>
#include <array>
#include <cassert>
#include <iterator>
#include <utility>

#ifdef __SSE2__
#include <emmintrin.h>
#endif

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

// Dithers pixel x of an n-pixel row and spreads its error; its level stays in WorkLine for
// the packing. Without branches, as black and white follow each other unpredictably: the
// level's top bit says white, and 63 - level is level XOR 63 for levels 0 to 63.
template <const auto& kShares, bool kAtEdge>
inline void DitherPixel(uint32_t x, uint32_t n) {
    const uint32_t level = WorkLine[x];
    assert(level <= kTopLevel);
    const uint32_t white = level >> 5;
    const uint32_t negate = 0u - white;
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

// Floyd-Steinberg in three passes over the row rather than one pixel at a time; the bytes
// come out as the pixel-by-pixel form leaves them. Only the 7/16 to the right depends on the
// pixel before: the first pass carries it along the row, leaving each level as it is when
// dithered (its top bit says white). The second gives each byte of the next row its shares
// from the pixels above left, above and above right, in that order, limited after each; the
// bytes are independent of each other, so sixteen go at once.

// The level of a pixel after it receives 7/16 of the error of the pixel before it, at
// kLevels x (level before) + (its own level), kept times kLevels itself: the next pixel's
// entry is then one addition away, which keeps the pass's chain of look-ups short.
constexpr uint32_t kLevels = kTopLevel + 1;
constexpr auto kAfterRightShare = [] {
    std::array<uint16_t, kLevels * kLevels> table{};
    for (uint32_t before = 0; before < kLevels; ++before) {
        const bool white = before > kBlackMost;
        const int share = kShareOf[7][white ? kTopLevel - before : before];
        for (uint32_t level = 0; level < kLevels; ++level) {
            const int after = std::clamp(static_cast<int>(level) + (white ? -share : share), 0, int{kTopLevel});
            table[kLevels * before + level] = static_cast<uint16_t>(kLevels * static_cast<uint32_t>(after));
        }
    }
    return table;
}();

void CarryRightShares(uint32_t n) {
    uint32_t scaled = kLevels * WorkLine[0];
    for (uint32_t x = 1; x < n; ++x) {
        scaled = kAfterRightShare[scaled + WorkLine[x]];
        WorkLine[x] = static_cast<uint8_t>(scaled / kLevels);
    }
}

// The signed share of `weight` of a dithered level's error.
int ShareBelow(uint32_t weight, uint32_t level) {
    const bool white = level > kBlackMost;
    const int share = kShareOf[weight][white ? kTopLevel - level : level];
    return white ? -share : share;
}

int Limited(int level) { return std::clamp(level, 0, int{kTopLevel}); }

void GiveSharesBelow(uint32_t x, uint32_t n) {
    int below = AuxLine[x];
    if (x > 0) below = Limited(below + ShareBelow(1, WorkLine[x - 1]));
    below = Limited(below + ShareBelow(5, WorkLine[x]));
    if (x + 1 < n) below = Limited(below + ShareBelow(3, WorkLine[x + 1]));
    AuxLine[x] = static_cast<uint8_t>(below);
}

#ifdef __SSE2__
// Eight levels of the row from `from` as 16-bit lanes.
__m128i EightLevels(uint32_t from) {
    return _mm_unpacklo_epi8(_mm_loadl_epi64(reinterpret_cast<const __m128i*>(WorkLine.data() + from)),
                             _mm_setzero_si128());
}

// ShareBelow of eight levels.
__m128i EightSharesBelow(int16_t weight, __m128i levels) {
    const __m128i white = _mm_cmpgt_epi16(levels, _mm_set1_epi16(kBlackMost));
    const __m128i error = _mm_xor_si128(levels, _mm_and_si128(white, _mm_set1_epi16(kTopLevel)));
    const __m128i share = _mm_srli_epi16(
        _mm_add_epi16(_mm_mullo_epi16(error, _mm_set1_epi16(weight)), _mm_set1_epi16(7)), 4);
    return _mm_sub_epi16(_mm_xor_si128(share, white), white);
}

__m128i EightLimited(__m128i levels) {
    return _mm_min_epi16(_mm_max_epi16(levels, _mm_setzero_si128()), _mm_set1_epi16(kTopLevel));
}

// GiveSharesBelow for pixels x to x + 7, none of them at an edge.
__m128i EightBelow(uint32_t x, __m128i below) {
    below = EightLimited(_mm_add_epi16(below, EightSharesBelow(1, EightLevels(x - 1))));
    below = EightLimited(_mm_add_epi16(below, EightSharesBelow(5, EightLevels(x))));
    return EightLimited(_mm_add_epi16(below, EightSharesBelow(3, EightLevels(x + 1))));
}
#endif

void GiveRowSharesBelow(uint32_t n) {
    uint32_t x = 0;
    if (n > 0) GiveSharesBelow(x++, n);
#ifdef __SSE2__
    for (; x + 17 <= n; x += 16) {
        const __m128i below = _mm_loadu_si128(reinterpret_cast<const __m128i*>(AuxLine.data() + x));
        const __m128i low = EightBelow(x, _mm_unpacklo_epi8(below, _mm_setzero_si128()));
        const __m128i high = EightBelow(x + 8, _mm_unpackhi_epi8(below, _mm_setzero_si128()));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(AuxLine.data() + x), _mm_packus_epi16(low, high));
    }
#endif
    for (; x < n; ++x) GiveSharesBelow(x, n);
}

void DitherFloydSteinberg(uint32_t n) {
    CarryRightShares(n);
    GiveRowSharesBelow(n);
}

// The bits of the dithered levels (bit 5 of each says white), eight to a byte, the first pixel
// in bit 7, into the first `packed` bytes of WorkLine.
void PackBits(uint32_t packed) {
    uint32_t k = 0;
#ifdef __SSE2__
    // Sixteen levels at once: bit 5 moved to bit 7 of each byte, whose top bits then gather
    // into a 16-bit mask, the first pixel in bit 0; each half is turned round.
    constexpr auto kTurned = [] {
        std::array<uint8_t, 256> table{};
        for (uint32_t byte = 0; byte < table.size(); ++byte) {
            for (uint32_t bit = 0; bit < 8; ++bit) table[byte] |= static_cast<uint8_t>(((byte >> bit) & 1) << (7 - bit));
        }
        return table;
    }();
    for (; k + 2 <= packed; k += 2) {
        const __m128i levels = _mm_loadu_si128(reinterpret_cast<const __m128i*>(WorkLine.data() + 8 * k));
        const auto bits = static_cast<uint32_t>(_mm_movemask_epi8(_mm_slli_epi16(levels, 2)));
        WorkLine[k] = kTurned[bits & 0xFF];
        WorkLine[k + 1] = kTurned[bits >> 8];
    }
#endif
    for (; k < packed; ++k) {
        uint8_t byte = 0;
        for (uint32_t bit = 0; bit < 8; ++bit) byte = static_cast<uint8_t>(byte << 1 | WorkLine[8 * k + bit] >> 5);
        WorkLine[k] = byte;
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
    if (type == kBurkes) {
        DitherPixels<kBurkesShares>(n);
    } else {
        DitherFloydSteinberg(n);
    }
    std::fill_n(WorkLine.begin() + n, 16, 0);
    const uint32_t packed = (n + 15u) / 8;
    PackBits(packed);
    WorkLine[packed] = 0;
    WorkLine[packed + 1] = 0;
}
