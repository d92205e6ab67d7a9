#include "pcx/ega_colour.h"

#include "pcx/pcx_header.h"

std::array<uint8_t, 17> EgaRegisters{};
std::array<uint8_t, 256> NearestEga{};

namespace {

// A component's weight from its primary bit (16) and its secondary bit (32).
int Weight(uint8_t code, int primary_bit, int secondary_bit) {
    return ((code >> primary_bit) & 1) * 16 + ((code >> secondary_bit) & 1) * 32;
}

int Square(int value) { return value * value; }

}  // namespace

uint8_t RgbToEga(uint8_t red, uint8_t green, uint8_t blue) {
    // The upper bit of a component's level sets its primary bit, the lower bit its secondary.
    auto bits = [](uint8_t value, uint8_t primary, uint8_t secondary) {
        const int level = value / 16;
        return ((level & 2) ? primary : 0) | ((level & 1) ? secondary : 0);
    };
    return static_cast<uint8_t>(bits(red, 4, 32) | bits(green, 2, 16) | bits(blue, 1, 8));
}

uint16_t EgaDistance(uint8_t a, uint8_t b) {
    return static_cast<uint16_t>(Square(Weight(a, 2, 5) - Weight(b, 2, 5)) +
                                 Square(Weight(a, 1, 4) - Weight(b, 1, 4)) +
                                 Square(Weight(a, 0, 3) - Weight(b, 0, 3)));
}

uint8_t NearestEgaRegister(uint8_t code, const std::array<uint8_t, 17>& registers) {
    // Every distance is below 6912: the first register always becomes the best so far.
    uint16_t best = 10000;
    uint8_t index = 0;
    for (uint8_t j = 0; j < 16; ++j) {
        const uint16_t distance = EgaDistance(code, registers[j]);
        if (distance < best) {
            best = distance;
            index = j;
        }
    }
    return index;
}

void BuildNearestEga(uint16_t count) {
    for (uint32_t i = 0; i < count && i < NearestEga.size(); ++i) {
        const uint8_t code = RgbToEga(Palette[3 * i], Palette[3 * i + 1], Palette[3 * i + 2]);
        NearestEga[i] = NearestEgaRegister(code, EgaRegisters);
    }
}
