// Directory searches: wildcards, the DOS attribute rules, directory order, packed dates.

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>
#include <utime.h>

#include <ctime>
#include <set>
#include <vector>

#include "platform/dos.h"
#include "tests/dos/dos_fixture.h"

namespace {

using platform::DosError;
using platform::FindRecord;

// Calls FindFirst, then FindNext on the same record, keeping a copy of each match until a call
// returns an error. That final error is dropped, whether it is no more files or anything else.
std::vector<FindRecord> FindAll(const std::string& pattern, uint8_t attributes) {
    std::vector<FindRecord> found;
    FindRecord record;
    for (DosError error = platform::FindFirst(pattern, attributes, record); error == DosError::kNone;
         error = platform::FindNext(record)) {
        found.push_back(record);
    }
    return found;
}

std::vector<std::string> NamesOf(const std::vector<FindRecord>& records) {
    std::vector<std::string> names;
    for (const FindRecord& record : records) names.push_back(record.name);
    return names;
}

// Every attribute bit a search can ask for, so hidden, system, volume and folder entries are all
// allowed through.
constexpr uint8_t kEverything = platform::kAttrReadOnly | platform::kAttrHidden | platform::kAttrSystem |
                                platform::kAttrVolume | platform::kAttrDirectory | platform::kAttrArchive;

// There is one entry of each kind: plain, hidden by a leading dot, read-only through mode 0444, a
// folder, a FIFO and a dangling link. An attribute mask of 0 lists only the plain and read-only
// files.
TEST(DosSearchTest, AppliesTheDosAttributeRules) {
    dos_test::ScratchDrive drive;
    drive.folder.Write("plain.pcx", "12345");
    drive.folder.Write(".secret.pcx", "x");
    drive.folder.Write("locked.pcx", "x");
    chmod(drive.Host("locked.pcx").c_str(), 0444);
    std::filesystem::create_directory(drive.Host("folder.pcx"));
    ASSERT_EQ(mkfifo(drive.Host("fifo.pcx").c_str(), 0600), 0);
    ASSERT_EQ(symlink("nowhere", drive.Host("broken.pcx").c_str()), 0);

    std::set<std::string> plain;
    for (const std::string& name : NamesOf(FindAll("*.PCX", 0))) plain.insert(name);
    EXPECT_EQ(plain, (std::set<std::string>{"PLAIN.PCX", "LOCKED.PCX"}))
        << "hidden files and folders only when asked for; devices and dangling links never";

    // The full mask adds the hidden file under its alias and the folder, but still leaves out the
    // FIFO and the dangling link, for 4 entries.
    std::map<std::string, FindRecord> all;
    for (const FindRecord& record : FindAll("*.*", kEverything)) all[record.name] = record;
    ASSERT_EQ(all.size(), 4u) << "the root of a drive has no \".\" and \"..\"";
    EXPECT_EQ(all.at("PLAIN.PCX").attributes, platform::kAttrArchive);
    EXPECT_EQ(all.at("PLAIN.PCX").size, 5u);
    EXPECT_EQ(all.at("LOCKED.PCX").attributes, platform::kAttrArchive | platform::kAttrReadOnly);
    EXPECT_EQ(all.at("SECRET~1.PCX").attributes, platform::kAttrArchive | platform::kAttrHidden);
    EXPECT_EQ(all.at("FOLDER.PCX").attributes, platform::kAttrDirectory);
    EXPECT_EQ(all.at("FOLDER.PCX").size, 0u);
}

// Below the drive root, . and .. come first, then the entries in the order the host directory
// hands them out. The test reads that order itself instead of assuming a sort.
TEST(DosSearchTest, ListsDotEntriesFirstBelowTheDriveFolderThenDirectoryOrder) {
    dos_test::ScratchDrive drive;
    for (const char* name : {"sub/b.pcx", "sub/a.pcx", "sub/c.ans", "sub/Long Name.pcx"}) {
        drive.folder.Write(name, "x");
    }
    ASSERT_EQ(platform::ChangeDirectory("SUB"), DosError::kNone);
    const std::vector<std::string> all = NamesOf(FindAll("*.*", platform::kAttrDirectory));
    ASSERT_EQ(all.size(), 6u);
    EXPECT_EQ(all[0], ".");
    EXPECT_EQ(all[1], "..");

    std::vector<std::string> host_order;
    for (const auto& entry : std::filesystem::directory_iterator(drive.Host("sub"))) {
        const std::string name = entry.path().filename().string();
        // Keeps the host names that end in .pcx, in the host's order, to build the expected list.
        // c.ans drops out, just as the *.PCX search below leaves it out.
        if (name.size() > 4 && name.compare(name.size() - 4, 4, ".pcx") == 0) host_order.push_back(name);
    }
    std::vector<std::string> expected;
    for (const std::string& name : host_order) {
        expected.push_back(name == "Long Name.pcx" ? "LONGNA~1.PCX" : name == "a.pcx" ? "A.PCX" : "B.PCX");
    }
    EXPECT_EQ(NamesOf(FindAll("*.PCX", 0)), expected) << "the host's directory order";
    // A pattern that climbs through .. and back into SUB still finds the entry by its alias.
    EXPECT_EQ(NamesOf(FindAll("..\\SUB\\LONGNA~1.PCX", 0)), std::vector<std::string>{"LONGNA~1.PCX"});

    FindRecord record;
    EXPECT_EQ(platform::FindFirst("*.GIF", 0, record), DosError::kNoMoreFiles);
    EXPECT_EQ(platform::FindFirst("NOWHERE\\*.*", 0, record), DosError::kPathNotFound);
}

// A DOS date packs years since 1980 in bits 9 to 15, the month in 5 to 8 and the day in 0 to 4. A
// DOS time packs hours, minutes and seconds halved. So 15 March 2024 at 13:45:31 gives 44, 3, 15
// and 13, 45, 31 / 2 = 15.
TEST(DosSearchTest, PacksTheModificationTimeInLocalTime) {
    dos_test::ScratchDrive drive;
    drive.folder.Write("old.pcx", "x");
    drive.folder.Write("ancient.pcx", "x");
    std::tm when{};
    when.tm_year = 2024 - 1900;
    when.tm_mon = 2;  // March
    when.tm_mday = 15;
    when.tm_hour = 13;
    when.tm_min = 45;
    when.tm_sec = 31;
    // A value of -1 lets mktime decide whether daylight saving applies, so the stamp is this local
    // clock time.
    when.tm_isdst = -1;
    const utimbuf times{std::mktime(&when), std::mktime(&when)};
    ASSERT_EQ(utime(drive.Host("old.pcx").c_str(), &times), 0);
    const utimbuf early{86400 * 365, 86400 * 365};  // 1971: before DOS dates begin
    ASSERT_EQ(utime(drive.Host("ancient.pcx").c_str(), &early), 0);

    const auto records = FindAll("OLD.PCX", 0);
    ASSERT_EQ(records.size(), 1u);
    EXPECT_EQ(records[0].date, (44 << 9) | (3 << 5) | 15);
    EXPECT_EQ(records[0].time, (13 << 11) | (45 << 5) | 15);
    const auto ancient = FindAll("ANCIENT.PCX", 0);
    ASSERT_EQ(ancient.size(), 1u);
    // A modification time before 1980 comes back as the earliest DOS date: year field 0, month 1,
    // day 1.
    EXPECT_EQ(ancient[0].date, (0 << 9) | (1 << 5) | 1);
}

}  // namespace
