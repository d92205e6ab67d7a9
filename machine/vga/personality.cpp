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
    Personality{"ati", BiosKind::kVga, Family::kAti, 1024, false, 0, 64, 24, true, '6'},

    // Trident
    Personality{"trident", BiosKind::kVga, Family::kTrident, 1024, false, 0, 64, 24, true, 4},

    // Genoa
    Personality{"genoa", BiosKind::kVga, Family::kGenoa, 512, false, 0, 64, 24, false},

    // Paradise
    Personality{"paradise", BiosKind::kVga, Family::kParadise, 1024, false, 0, 64, 24, true},

    // Tseng
    Personality{"et3000", BiosKind::kVga, Family::kEt3000, 512, false, 0, 64, 24, false},
    Personality{"et4000", BiosKind::kVga, Family::kEt4000, 1024, false, 0, 64, 24, false},
    Personality{"et4000-hicolor", BiosKind::kVga, Family::kEt4000, 1024, false, 0, 64, 24, true, 1},
    Personality{"et4000-24", BiosKind::kVga, Family::kEt4000, 1024, false, 0, 64, 24, true, 3},

    // OAK

    // Video 7

    // Ahead

    // Chips and Technologies

    // MXIC

    // Realtek

    // Matrox

    // S3

    // Compaq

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
