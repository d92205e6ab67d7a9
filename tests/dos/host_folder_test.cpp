// DOS names of a host folder's entries: upper-cased 8.3 names and stable aliases.

#include "machine/dos/host_folder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>

namespace {

using machine::dos::AssignDosNames;
using machine::dos::FolderEntry;
using machine::dos::FolderListing;

// Gives the host names to AssignDosNames in the order listed and maps each host name to the DOS
// name it received. This lets results from different input orders be compared.
std::map<std::string, std::string> Names(std::vector<std::string> host_names) {
    std::vector<FolderEntry> entries;
    for (const std::string& name : host_names) entries.push_back({name, {}});
    AssignDosNames(entries);
    std::map<std::string, std::string> names;
    for (const FolderEntry& entry : entries) names[entry.host_name] = entry.dos_name;
    return names;
}

// A.PCX and a.pcx both want the name A.PCX, so one of them keeps it and the other gets A~1.PCX.
// Because MYPICT~1.PCX is a real host name, the two long names skip ~1 and take ~2 and ~3, in
// sorted order.
TEST(HostFolderTest, GivesEveryEntryADistinctDosName) {
    const auto names = Names({"cat.pcx", "A.PCX", "a.pcx", "my picture 2.pcx", "my picture 1.pcx",
                              "MYPICT~1.PCX", ".hidden"});
    EXPECT_EQ(names.at("cat.pcx"), "CAT.PCX");
    EXPECT_EQ(names.at("A.PCX"), "A.PCX") << "the upper-case spelling sorts first and keeps the name";
    EXPECT_EQ(names.at("a.pcx"), "A~1.PCX");
    EXPECT_EQ(names.at("MYPICT~1.PCX"), "MYPICT~1.PCX") << "a real 8.3 name is never taken by an alias";
    EXPECT_EQ(names.at("my picture 1.pcx"), "MYPICT~2.PCX");
    EXPECT_EQ(names.at("my picture 2.pcx"), "MYPICT~3.PCX");
    EXPECT_EQ(names.at(".hidden"), "HIDDEN~1");
}

// The original, reversed and rotated inputs all give the same map, so alias numbers depend only on
// the set of names.
TEST(HostFolderTest, AliasesDoNotDependOnTheOrderTheHostListsNamesIn) {
    std::vector<std::string> host = {"long name one.pcx", "long name two.pcx", "long name three.pcx",
                                     "x.pcx"};
    const auto first = Names(host);
    std::reverse(host.begin(), host.end());
    EXPECT_EQ(Names(host), first);
    std::rotate(host.begin(), host.begin() + 1, host.end());
    EXPECT_EQ(Names(host), first);
}

// Find tries the exact host name first, then host or DOS names without regard to case, and returns
// null when nothing matches. Here Cat.PCX holds CAT.PCX and cat.pcx gets the alias CAT~1.PCX,
// which the lookups below rely on.
TEST(HostFolderTest, FindsAnEntryByHostNameDosNameOrEitherWithoutCase) {
    FolderListing listing;
    listing.entries = {{"Holiday Photos", {}}, {"cat.pcx", {}}, {"Cat.PCX", {}}};
    AssignDosNames(listing.entries);
    EXPECT_EQ(listing.Find("cat.pcx")->host_name, "cat.pcx");
    EXPECT_EQ(listing.Find("Cat.PCX")->host_name, "Cat.PCX") << "the exact host name first";
    EXPECT_EQ(listing.Find("CAT.PCX")->host_name, "Cat.PCX");
    EXPECT_EQ(listing.Find("cat~1.pcx")->host_name, "cat.pcx");
    EXPECT_EQ(listing.Find("HOLIDA~1")->host_name, "Holiday Photos");
    EXPECT_EQ(listing.Find("HOLIDAY PHOTOS")->host_name, "Holiday Photos");
    EXPECT_EQ(listing.Find("DOG.PCX"), nullptr);
}

}  // namespace
