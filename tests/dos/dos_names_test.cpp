// 8.3 names, alias stems, padding and the FCB wildcard match.

#include "machine/dos/dos_names.h"

#include <gtest/gtest.h>

namespace {

using machine::dos::AliasStem;
using machine::dos::IsShortName;
using machine::dos::MakeAlias;
using machine::dos::MatchesPattern;
using machine::dos::StripPadding;

// A host name counts as 8.3 only with a base of 1 to 8 characters and an optional 1 to 3 character
// extension, at most one dot and no leading dot. Blanks, characters such as + and [, and UTF-8
// bytes rule a name out, while lower case is allowed.
TEST(DosNamesTest, TellsWhichHostNamesAreShortNames) {
    struct Case {
        const char* name;
        bool short_name;
    };
    const Case cases[] = {
        {"CAT.PCX", true},      {"cat.pcx", true},       {"ABCDEFGH.ABC", true},
        {"README", true},       {"VIZMOR.$$$", true},    {"A-B_C~1.{}", true},
        {"ABCDEFGHI.PCX", false}, {"CAT.PCXX", false},   {"CAT.", false},
        {".PCX", false},        {".hidden", false},      {"A.B.C", false},
        {"my cat.pcx", false},  {"A+B.PCX", false},      {"A[1].PCX", false},
        {"caf\xC3\xA9.pcx", false}, {".", false},        {"..", false},
        {"", false},
    };
    for (const Case& c : cases) EXPECT_EQ(IsShortName(c.name), c.short_name) << c.name;
}

// AliasStem splits a host name at its last dot into base and extension. MakeAlias cuts the base so
// that base, ~ and the number fit in 8 characters: ~12 takes 3, leaving VERYL, and ~123 takes 4,
// leaving VERY. A leading dot is dropped, and the extension is cut to 3 characters.
TEST(DosNamesTest, BuildsAliasesFromTheHostName) {
    struct Case {
        const char* host;
        unsigned number;
        const char* alias;
    };
    const Case cases[] = {
        {"my picture.jpeg", 1, "MYPICT~1.JPE"},
        {"holiday.photo.pcx", 2, "HOLIDA~2.PCX"},
        {".profile", 1, "PROFIL~1"},
        {"a+b.pcx", 1, "A_B~1.PCX"},
        {"verylongname", 12, "VERYL~12"},
        {"verylongname", 123, "VERY~123"},
        {"caf\xC3\xA9 au lait.ans", 1, "CAF\x90" "AU~1.ANS"},  // é is a code page letter: É
        {"\xE2\x82\xAC 5.pcx", 1, "_5~1.PCX"},               // one "_" for the euro sign
        {"...", 1, "_~1"},
        {"x.", 1, "X~1"},
    };
    for (const Case& c : cases) {
        std::string base, extension;
        AliasStem(c.host, base, extension);
        EXPECT_EQ(MakeAlias(base, extension, c.number), c.alias) << c.host;
    }
}

// DosFromHost maps UTF-8 to code page 437 and returns nullopt for a character outside the page or
// for bytes that are not UTF-8. HostFromDos goes the other way, and UpperDos capitalizes the
// letters that have a capital in the page.
TEST(DosNamesTest, TurnsHostNamesIntoCodePage437AndBack) {
    using machine::dos::DosFromHost;
    using machine::dos::HostFromDos;
    using machine::dos::UpperDos;
    EXPECT_EQ(DosFromHost("caf\xC3\xA9.pcx"), "caf\x82.pcx");
    EXPECT_EQ(DosFromHost("\xC3\x87" "A.PCX"), "\x80" "A.PCX");
    EXPECT_EQ(DosFromHost("\xE2\x82\xAC.PCX"), std::nullopt) << "the euro sign is not in the code page";
    EXPECT_EQ(DosFromHost("bad\xE9.pcx"), std::nullopt) << "no UTF-8";
    EXPECT_EQ(HostFromDos("caf\x82.PCX"), "caf\xC3\xA9.PCX");
    EXPECT_EQ(UpperDos("caf\x82 \x81\x84\x86\x87\x91\x94\xA4 \x83\xE1"),
              "CAF\x90 \x9A\x8E\x8F\x80\x92\x99\xA5 \x83\xE1");
    EXPECT_TRUE(IsShortName("\x80" "A.PCX"));
    EXPECT_FALSE(IsShortName("\xB0" "A.PCX")) << "only letters of the code page";
    // The pattern's lower-case byte matches the capital in the name, so wildcard matching ignores
    // case for code page letters as well as ASCII.
    EXPECT_TRUE(MatchesPattern("\x82*.*", "\x90T\x90.PCX"));
}

// StripPadding drops the catalogue blanks before the dot and at the end. The special name .. and a
// name without blanks come back unchanged.
TEST(DosNamesTest, RemovesTheCataloguePadding) {
    EXPECT_EQ(StripPadding("A       .PCX"), "A.PCX");
    EXPECT_EQ(StripPadding("PICS           "), "PICS");
    EXPECT_EQ(StripPadding("..          "), "..");
    EXPECT_EQ(StripPadding("LONGNAME.PCX"), "LONGNAME.PCX");
}

// Each side is compared as an 8-character base and a 3-character extension padded with blanks. ?
// matches any character or a blank, so CA? matches CA, and * fills the rest of its field. * alone
// leaves the extension blank, which is why it misses CAT.PCX, and *. matches only names without an
// extension.
TEST(DosNamesTest, MatchesWildcardsTheWayFcbSearchesDo) {
    struct Case {
        const char* pattern;
        const char* name;
        bool matches;
    };
    const Case cases[] = {
        {"*.*", "CAT.PCX", true},     {"*.*", "README", true},     {"*.*", "..", true},
        {"*.PCX", "CAT.PCX", true},   {"*.pcx", "CAT.PCX", true},  {"*.PCX", "CAT.PC", false},
        {"*.PCX", "PCX", false},      {"*.PCX", "..", false},      {"*", "README", true},
        {"*", "CAT.PCX", false},      {"C*.P?X", "CAT.PBX", true}, {"C*.P?X", "DOG.PCX", false},
        {"CA?.PCX", "CA.PCX", true},  {"CA?.PCX", "CATS.PCX", false},
        {"C*T.PCX", "CAP.PCX", true},  // everything after "*" in a field is ignored
        {"????????.???", "ABCDEFGH.ABC", true}, {"CAT.PCX", "cat.pcx", true},
        {"*.", "README", true},       {"*.", "CAT.PCX", false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(MatchesPattern(c.pattern, c.name), c.matches) << c.pattern << " ~ " << c.name;
    }
}

}  // namespace
