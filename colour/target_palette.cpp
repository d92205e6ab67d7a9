#include "colour/target_palette.h"

#include "pcx/ega_colour.h"

std::array<uint8_t, 768> TargetPalette{};
std::array<uint8_t, 64> LevelToEga{};

namespace {

// The colour code of the 2-bit levels packed in t = 16 x r + 4 x g + b: level l is the value
// 16 x l in the 6-bit units RgbToEga takes, whose upper level bit is the primary component.
uint8_t CodeOfLevels(uint8_t t) {
    return RgbToEga(static_cast<uint8_t>(16 * (t >> 4)), static_cast<uint8_t>(16 * ((t >> 2) & 3)),
                    static_cast<uint8_t>(16 * (t & 3)));
}

void BuildEgaPalette() {
    for (uint8_t i = 0; i < 16; ++i) {
        const uint8_t code = DefaultEgaRegisters[i];
        TargetPalette[3 * i] = EgaComponent(code, ColourComponent::kRed);
        TargetPalette[3 * i + 1] = EgaComponent(code, ColourComponent::kGreen);
        TargetPalette[3 * i + 2] = EgaComponent(code, ColourComponent::kBlue);
    }
    for (uint8_t t = 0; t < 64; ++t) LevelToEga[t] = NearestEgaRegister(CodeOfLevels(t), DefaultEgaRegisters);
}

void Build332Ramp() {
    for (uint32_t i = 0; i < 256; ++i) {
        TargetPalette[3 * i] = static_cast<uint8_t>(i & 224);
        TargetPalette[3 * i + 1] = static_cast<uint8_t>((i & 28) << 3);
        TargetPalette[3 * i + 2] = static_cast<uint8_t>((i & 3) << 6);
    }
}

}  // namespace

uint8_t EgaComponent(uint8_t code, ColourComponent component) {
    // Red is bits 2 and 5 of the code, green bits 1 and 4, blue bits 0 and 3.
    const int primary_bit = 2 - static_cast<int>(component);
    const int secondary_bit = primary_bit + 3;
    return static_cast<uint8_t>(((code >> primary_bit) & 1) * 170 + ((code >> secondary_bit) & 1) * 85);
}

void BuildTargetPalette(uint8_t bits) {
    if (bits == 4) {
        BuildEgaPalette();
    } else {
        Build332Ramp();
    }
}
