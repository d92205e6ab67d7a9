#include "machine/vga/private/personality.h"

#include <array>

namespace machine::vga {

namespace {

// name, BIOS, family, video memory KB, monochrome, VESA version, granularity KB, 24-bit storage,
// HiColor DAC, chip id (the family's own meaning)
constexpr std::array kPersonalities = {
    Personality{"vesa", BiosKind::kVga, Family::kVesa, 8192, false, 0x0200, 64, 24, false},
    Personality{"vesa32", BiosKind::kVga, Family::kVesa, 8192, false, 0x0200, 64, 32, false},
    Personality{"vga", BiosKind::kVga, Family::kPlain, 256, false, 0, 64, 24, false},
    Personality{"ega", BiosKind::kEga, Family::kPlain, 256, false, 0, 64, 24, false},
    Personality{"mono", BiosKind::kMda, Family::kPlain, 64, true, 0, 64, 24, false},

    // ATI

    // Trident

    // Genoa

    // Paradise

    // Tseng
    Personality{"et3000", BiosKind::kVga, Family::kEt3000, 512, false, 0, 64, 24, false},
    Personality{"et4000", BiosKind::kVga, Family::kEt4000, 1024, false, 0, 64, 24, false},
    Personality{"et4000-hicolor", BiosKind::kVga, Family::kEt4000, 1024, false, 0, 64, 24, true, 1},
    Personality{"et4000-24", BiosKind::kVga, Family::kEt4000, 1024, false, 0, 64, 24, true, 3},

    // OAK

    // Video 7
    Personality{"video7", BiosKind::kVga, Family::kVideo7, 512, false, 0, 64, 24, false},

    // Ahead
    Personality{"ahead-a", BiosKind::kVga, Family::kAhead, 1024, false, 0, 64, 24, false, 0},
    Personality{"ahead-b", BiosKind::kVga, Family::kAhead, 1024, false, 0, 64, 24, false, 1},

    // Chips and Technologies
    Personality{"ct451", BiosKind::kVga, Family::kChipsTech, 512, false, 0, 64, 24, false, 0},
    Personality{"ct452", BiosKind::kVga, Family::kChipsTech, 512, false, 0, 64, 24, false, 1},
    Personality{"ct453", BiosKind::kVga, Family::kChipsTech, 1024, false, 0, 64, 24, false, 3},
    Personality{"ct450", BiosKind::kVga, Family::kChipsTech, 1024, false, 0, 64, 24, false, 4},
    Personality{"ct455", BiosKind::kVga, Family::kChipsTech, 1024, false, 0, 64, 24, false, 2},
    Personality{"ct456", BiosKind::kVga, Family::kChipsTech, 1024, false, 0, 64, 24, false, 5},
    Personality{"ct457", BiosKind::kVga, Family::kChipsTech, 1024, false, 0, 64, 24, false, 6},
    Personality{"ct65520", BiosKind::kVga, Family::kChipsTech, 1024, false, 0, 64, 24, false, 8},
    Personality{"ct65530", BiosKind::kVga, Family::kChipsTech, 1024, false, 0, 64, 24, false, 7},
    Personality{"ct65510", BiosKind::kVga, Family::kChipsTech, 1024, false, 0, 64, 24, false, 9},
    Personality{"ct64200", BiosKind::kVga, Family::kChipsTech, 1024, false, 0, 64, 24, false, 10},
    Personality{"ct64300", BiosKind::kVga, Family::kChipsTech, 1024, false, 0, 64, 24, false, 11},

    // MXIC

    // Realtek

    // Matrox

    // S3

    // Compaq
    Personality{"compaq", BiosKind::kVga, Family::kCompaq, 1024, false, 0, 64, 24, false},

    // Advance Logic
};

}  // namespace

const Personality* FindPersonality(const std::string& name) {
    for (const Personality& personality : kPersonalities) {
        if (name == personality.name) return &personality;
    }
    return nullptr;
}

std::string PersonalityNames() {
    std::string names;
    for (const Personality& personality : kPersonalities) {
        if (!names.empty()) names += ", ";
        names += personality.name;
    }
    return names;
}

}  // namespace machine::vga
