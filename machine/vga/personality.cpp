/*
 * Holds the fixed table of adapter personalities and looks them up by name. Each row fills a
 * Personality in field order, and rows that stop before the last field get chip_id 0 from the
 * struct's default. FindPersonality scans the table in order and returns a pointer into it. That
 * pointer stays valid for the whole run because the table is a namespace-scope constant.
 * PersonalityNames joins every row's name in the same order, giving the list of choices a caller
 * can offer.
 */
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
    Personality{"oak37", BiosKind::kVga, Family::kOak, 256, false, 0, 64, 24, false, 0x37},
    Personality{"oak67", BiosKind::kVga, Family::kOak, 512, false, 0, 64, 24, false, 0x67},
    Personality{"oak77", BiosKind::kVga, Family::kOak, 1024, false, 0, 64, 24, true, 0x77},
    Personality{"oak57", BiosKind::kVga, Family::kOak, 1024, false, 0, 64, 24, true, 0x57},
    Personality{"oak83", BiosKind::kVga, Family::kOak, 1024, false, 0, 64, 24, true, 0x83},
    Personality{"oak87", BiosKind::kVga, Family::kOak, 2048, false, 0, 64, 24, true, 0x87},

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
    Personality{"mxic", BiosKind::kVga, Family::kMxic, 1024, false, 0, 64, 24, false},

    // Realtek
    Personality{"realtek", BiosKind::kVga, Family::kRealtek, 1024, false, 0, 64, 24, true},

    // Matrox
    Personality{"matrox", BiosKind::kVga, Family::kMatrox, 2048, false, 0, 64, 24, false},

    // S3
    Personality{"s3-911", BiosKind::kVga, Family::kS3, 1024, false, 0x0102, 64, 24, false, 0x81},
    Personality{"s3-924", BiosKind::kVga, Family::kS3, 1024, false, 0x0102, 64, 24, false, 0x82},
    Personality{"s3-928", BiosKind::kVga, Family::kS3, 4096, false, 0x0102, 64, 24, false, 0x90},
    Personality{"s3-80x", BiosKind::kVga, Family::kS3, 2048, false, 0x0102, 64, 24, false, 0xA0},
    Personality{"s3-864", BiosKind::kVga, Family::kS3, 4096, false, 0x0102, 64, 24, false, 0xC0},
    Personality{"s3-964", BiosKind::kVga, Family::kS3, 4096, false, 0x0102, 64, 24, false, 0xD0},

    // Compaq
    Personality{"compaq", BiosKind::kVga, Family::kCompaq, 1024, false, 0, 64, 24, false},

    // Advance Logic
    Personality{"advance-logic", BiosKind::kVga, Family::kAdvanceLogic, 2048, false, 0, 64, 24, true},
};

}  // namespace

// Compares the whole name, case included, against each row through std::string's comparison with a
// C string, so an unknown or empty name matches no row.
const Personality* FindPersonality(const std::string& name) {
    for (const Personality& personality : kPersonalities) {
        if (name == personality.name) return &personality;
    }
    // nullptr means the name is not in the table; a caller has to check for it before
    // dereferencing.
    return nullptr;
}

std::string PersonalityNames() {
    std::string names;
    for (const Personality& personality : kPersonalities) {
        // The separator goes in front of every name but the first, so the result neither starts
        // nor ends with a separator; the first three rows alone would give "vesa, vesa32, vga".
        if (!names.empty()) names += ", ";
        names += personality.name;
    }
    return names;
}

}  // namespace machine::vga
