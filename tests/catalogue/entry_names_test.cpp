// Entry names: the padding that aligns the list, and the sort of whole records by name.

#include "catalogue/entry_names.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>

#include "tests/catalogue/catalogue_fixture.h"

namespace {

// In mode 2, spaces go in before the dot until the name is 12 characters long, so "AB.C" keeps a
// 10-character base before ".C". In mode 1, a name without a dot gets trailing spaces, while
// OLD.DIR is aligned like a file. Of the backslash paths, the 12-character one is kept whole and
// the long one is cut to 24 characters.
TEST(EntryNamesTest, PadsNamesSoThatTheyAlign) {
    struct Case {
        const char* name;
        uint8_t mode;
        const char* formatted;
    };
    const Case cases[] = {
        {"A.PCX", 2, "A       .PCX"},
        {"ABCDEFGH.PCX", 2, "ABCDEFGH.PCX"},
        {"AB.C", 2, "AB        .C"},
        {"..", 1, "..          "},
        {"ABC", 1, "ABC           "},
        {"ABCDEFGH", 1, "ABCDEFGH           "},
        {"OLD.DIR", 1, "OLD     .DIR"},
        {"C:\\PICTURES\\HOLIDAY\\BEACH.PCX", 2, "C:\\PICTURES\\HOLIDAY\\BEAC"},
        {"C:\\X.Y\\A.PCX", 2, "C:\\X.Y\\A.PCX"},
    };
    for (const Case& c : cases) EXPECT_EQ(FormatEntryName(c.name, c.mode), c.formatted) << c.name;
}

// Fill writes names straight into the catalogue and stamps each record's Size with its original
// index. A sort that moved names without their records would then show up as a mismatch.
class SortEntriesTest : public catalogue_test::CatalogueTest {
protected:
    void Fill(const std::vector<std::string>& names) {
        for (std::size_t i = 0; i < names.size(); ++i) {
            FileCatalogue.Entries[i] = FileEntry{};
            FileCatalogue.Entries[i].Name.assign(names[i]);
            FileCatalogue.Entries[i].Size = static_cast<uint32_t>(i);  // travels with its record
        }
        FileCatalogue.Count = static_cast<uint16_t>(names.size());
    }
};

// SortEntries takes inclusive first and last indices, so (0, 5) sorts all six. Padding puts
// spaces, which sort below letters, after short base names, so "A       .PCX" precedes "AB
// .ANS".
TEST_F(SortEntriesTest, OrdersPaddedNamesByBaseNameThenExtension) {
    const std::vector<std::string> names = {FormatEntryName("ABC.BMP", 2), FormatEntryName("A.PCX", 2),
                                            FormatEntryName("AB.TGA", 2),  FormatEntryName("A.GIF", 2),
                                            FormatEntryName("B.ANS", 2),   FormatEntryName("AB.ANS", 2)};
    Fill(names);
    SortEntries(0, 5);
    EXPECT_EQ(Names(), (std::vector<std::string>{"A       .GIF", "A       .PCX", "AB      .ANS", "AB      .TGA",
                                                  "ABC     .BMP", "B       .ANS"}));
    for (uint16_t i = 0; i < 6; ++i) {
        EXPECT_EQ(names[static_cast<std::size_t>(FileCatalogue.Entries[i].Size)], FileCatalogue.Entries[i].Name.str());
    }
}

TEST_F(SortEntriesTest, SortsAnyRangeOfNamesLikeAByteOrderSortAndLeavesTheRestAlone) {
    // Seed 7 makes the names repeatable. The alphabet includes bytes 80h and FFh, which must sort
    // above ASCII, as unsigned bytes do. Lengths run from 1 to 24.
    std::mt19937 random(7);
    std::vector<std::string> names;
    for (int i = 0; i < 1000; ++i) {
        std::string name;
        const int length = 1 + static_cast<int>(random() % 24);
        for (int c = 0; c < length; ++c) name.push_back("AB .~\x80\xFF"[random() % 7]);
        names.push_back(name);
    }
    Fill(names);
    SortEntries(10, 989);
    std::vector<std::string> expected(names.begin() + 10, names.begin() + 990);
    // The reference order compares unsigned bytes and puts a prefix before any longer name that
    // starts with it.
    std::sort(expected.begin(), expected.end(), [](const std::string& a, const std::string& b) {
        return std::lexicographical_compare(a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) {
            return static_cast<unsigned char>(x) < static_cast<unsigned char>(y);
        });
    });
    const std::vector<std::string> sorted = Names();
    EXPECT_EQ(std::vector<std::string>(sorted.begin() + 10, sorted.begin() + 990), expected);
    // Entries 0 to 9 and 990 to 999 lie outside the inclusive range 10..989 and must be left
    // untouched.
    EXPECT_EQ(std::vector<std::string>(sorted.begin(), sorted.begin() + 10),
              std::vector<std::string>(names.begin(), names.begin() + 10));
    EXPECT_EQ(std::vector<std::string>(sorted.begin() + 990, sorted.end()),
              std::vector<std::string>(names.begin() + 990, names.end()));
    for (uint16_t i = 0; i < 1000; ++i) {
        EXPECT_EQ(names[static_cast<std::size_t>(FileCatalogue.Entries[i].Size)], FileCatalogue.Entries[i].Name.str());
    }
}

}  // namespace
