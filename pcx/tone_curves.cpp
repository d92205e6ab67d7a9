/*
 * Maps a gray level through a gamma or contrast curve, working in doubles and clamping the rounded
 * result to the chosen range.
 */
#include "pcx/tone_curves.h"

#include <algorithm>
#include <cassert>
#include <cmath>

namespace {

uint8_t Clamped(double rounded, bool dac_range) {
    const double top = dac_range ? 63.0 : 255.0;
    return static_cast<uint8_t>(std::clamp(rounded, 0.0, top));
}

}  // namespace

uint8_t GammaCurve(uint8_t level, uint16_t gamma, bool dac_range) {
    assert(gamma != 0);
    if (level == 0) return 0;
    const double top = dac_range ? 63.0 : 255.0;
    return Clamped(std::round(top * std::exp(std::log(level / top) * 100.0 / gamma)), dac_range);
}

uint8_t ContrastCurve(uint8_t level, uint16_t contrast, bool dac_range) {
    assert(contrast != 0);
    const int mid = dac_range ? 32 : 128;
    const double exponent = (100.0 / contrast) * (100.0 / contrast);
    // t runs from -1 at level 0 up to 127/128 at 255 (31/32 at 63). Raising |t| to the power keeps
    // its sign. Example: contrast 200 gives exponent 0.25, so level 192 gives t = 0.5, then 0.841,
    // then round(1.841 × 128) = 236.
    double t = static_cast<double>(int{level} - mid) / mid;
    if (t > 0) {
        t = std::pow(t, exponent);
    } else if (t < 0) {
        t = -std::pow(-t, exponent);
    }
    return Clamped(std::round((t + 1.0) * mid), dac_range);
}
