// The directory scan as a whole: directories first, files sorted, the ".." rules, the limit
// of 1000 files, /PCXONLY, read-only files, aliased names and the scan window; and the
// entries of files named on the command line.

#include "catalogue/directory_scan.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include "platform/dos.h"
#include "tests/catalogue/catalogue_fixture.h"
#include "textui/global_settings.h"
#include "textui/screen.h"
#include "textui/window_table.h"

namespace {

// A PCX header of the given size and layout, followed by one byte of picture data.
std::string Pcx(uint16_t width, uint16_t height, uint8_t planes = 1, uint8_t bits = 8) {
    // The 128-byte header is followed by one data byte, because a PCX of only 128 bytes is refused
    // (see small.pcx below).
    std::string bytes(129, '\0');
    // Byte 0 is 10, the PCX manufacturer mark; byte 1 is the version, byte 2 the encoding and byte
    // 3 the bits per pixel.
    bytes[0] = 10;
    bytes[1] = 5;
    bytes[2] = 1;
    bytes[3] = static_cast<char>(bits);
    // Xmax and Ymax at offsets 8 and 10 hold the last column and row, little-endian, while Xmin
    // and Ymin stay 0. A width of 320 is stored as 319: 3Fh, then 01h.
    bytes[8] = static_cast<char>((width - 1) & 0xFF);
    bytes[9] = static_cast<char>((width - 1) >> 8);
    bytes[10] = static_cast<char>((height - 1) & 0xFF);
    bytes[11] = static_cast<char>((height - 1) >> 8);
    // Byte 65 is the plane count. The listed depth here is planes times bits: 3 planes of 8 bits
    // list as 24, and 4 planes of 1 bit list as 4.
    bytes[65] = static_cast<char>(planes);
    return bytes;
}

// A failed stat leaves the mode at zero, which reads as read-only.
bool IsReadOnly(const std::filesystem::path& path) {
    struct stat info {};
    stat(path.c_str(), &info);
    return (info.st_mode & S_IWUSR) == 0;
}

using DirectoryScanTest = catalogue_test::CatalogueTest;

TEST_F(DirectoryScanTest, ListsDirectoriesThenFilesEachSortedByPaddedName) {
    Write("zoo/x", "");
    Write("art/x", "");
    Write("ab.pcx", Pcx(640, 480));
    // Width 0320h = 800 and height 0258h = 600. Flag byte F7h has a colour-table field of 7, so
    // 2^(7+1) = 256 entries and a listed depth of 8.
    Write("a.gif", "GIF89a\x20\x03\x58\x02\xF7" + std::string(30, '\0'));
    Write("a.pcx", Pcx(320, 200, 4, 1));
    Write("abc.ans", "\x1B[0m");
    Write("b.eps", "%!PS");
    Write("notes.txt", "not listed");
    // Going into ART and back out leaves the current directory at the drive's root, where no ".."
    // entry may appear.
    ASSERT_EQ(platform::ChangeDirectory("ART"), platform::DosError::kNone);
    ASSERT_EQ(platform::ChangeDirectory(".."), platform::DosError::kNone);

    ScanDirectory();
    // Directory names get trailing spaces, while file names are padded at the dot. notes.txt has
    // no listed kind and is left out.
    EXPECT_EQ(Listing(), (std::vector<std::string>{
                             "ART           |0|0|0|0",
                             "ZOO           |0|0|0|0",
                             "A       .GIF|3|800|600|8",
                             "A       .PCX|1|320|200|4",
                             "AB      .PCX|1|640|480|8",
                             "ABC     .ANS|2|0|0|0",
                             "B       .EPS|9|0|0|0",
                         }))
        << "the root of the drive has no \"..\"";
    // Time packs the DOS date in its high 16 bits, with years counted from 1980 starting at bit 9.
    // Any folder made from 2020 on therefore passes. Of the files, A.GIF is not viewable, while
    // A.PCX and ABC.ANS are.
    const FileEntry& directory = FileCatalogue.Entries[0];
    EXPECT_EQ(directory.Viewable, 1);
    EXPECT_GE(directory.Time >> 16, uint32_t{(2020 - 1980) << 9}) << "the folder's date, packed";
    EXPECT_EQ(FileCatalogue.Entries[2].Viewable, 0);
    EXPECT_EQ(FileCatalogue.Entries[3].Viewable, 1);
    // 129 is the whole file: the header plus one data byte.
    EXPECT_EQ(uint32_t{FileCatalogue.Entries[4].Size}, 129u);  // packed: read a copy
    EXPECT_EQ(FileCatalogue.Entries[5].Viewable, 1);
}

// In a subdirectory, ".." comes before the sorted directories and files, and it carries a nonzero
// time and the directory kind.
TEST_F(DirectoryScanTest, ListsTheParentFirstInASubdirectory) {
    Write("pics/1/x", "");
    Write("pics/a.pcx", Pcx(8, 8));
    ASSERT_EQ(platform::ChangeDirectory("PICS"), platform::DosError::kNone);
    ScanDirectory();
    EXPECT_EQ(Names(), (std::vector<std::string>{"..          ", "1           ", "A       .PCX"}));
    EXPECT_NE(uint32_t{FileCatalogue.Entries[0].Time}, 0u);
    EXPECT_EQ(FileCatalogue.Entries[0].Kind, kDirectoryKind);
}

// 1005 PCX files exceed the limit of 1000. art.ans would sort before every P name, yet it is not
// listed, so the cut happens among files in the order the probes find them, PCX first, and sorting
// comes after.
TEST_F(DirectoryScanTest, ListsTheFirstThousandFilesTheProbesFindPcxFirst) {
    for (int i = 0; i < 1005; ++i) Write("p" + std::to_string(i) + ".pcx", Pcx(4, 4));
    Write("art.ans", "x");
    ScanDirectory();
    ASSERT_EQ(FileCatalogue.Count, 1000);
    // Strictly rising names also prove that no entry is duplicated.
    for (uint16_t i = 0; i < FileCatalogue.Count; ++i) {
        EXPECT_EQ(FileCatalogue.Entries[i].Kind, kPcxKind);
        if (i > 0) {
            EXPECT_LT(FileCatalogue.Entries[i - 1].Name.str(), FileCatalogue.Entries[i].Name.str());
        }
    }
}

// Five directories take five of the thousand slots, leaving 995 for PCX files. D0 to D4 fill
// entries 0 to 4.
TEST_F(DirectoryScanTest, DirectoryEntriesCountTowardsTheLimitOfTheProbes) {
    for (int i = 0; i < 5; ++i) Write("d" + std::to_string(i) + "/x", "");
    for (int i = 0; i < 1000; ++i) Write("p" + std::to_string(i) + ".pcx", Pcx(4, 4));
    ScanDirectory();
    ASSERT_EQ(FileCatalogue.Count, 1000);
    EXPECT_EQ(FileCatalogue.Entries[4].Name.str(), "D4           ");
    EXPECT_EQ(FileCatalogue.Entries[5].Kind, kPcxKind);
}

// With PcxOnly set, subdirectories still appear, but ANSI and TGA files are dropped.
TEST_F(DirectoryScanTest, PcxOnlyListsDirectoriesAndPcxFiles) {
    GlobalSettings.PcxOnly = true;
    Write("sub/x", "");
    Write("a.pcx", Pcx(2, 2));
    Write("b.ans", "x");
    Write("c.tga", std::string(40, '\0'));
    ScanDirectory();
    EXPECT_EQ(Names(), (std::vector<std::string>{"SUB           ", "A       .PCX"}));
}

// Files whose headers are probed (PCX, TGA) are writable after the scan. ANSI and EPS files are
// listed without being opened and keep mode 0444. All four are listed.
TEST_F(DirectoryScanTest, OpenedFilesLoseTheirReadOnlyAttributeUnopenedOnesKeepIt) {
    Write("ro.pcx", Pcx(5, 5));
    Write("ro.tga", std::string(19, '\x01'));
    Write("ro.ans", "x");
    Write("ro.eps", "x");
    for (const char* name : {"ro.pcx", "ro.tga", "ro.ans", "ro.eps"}) chmod(Host(name).c_str(), 0444);
    ScanDirectory();
    EXPECT_EQ(FileCatalogue.Count, 4);
    EXPECT_FALSE(IsReadOnly(Host("ro.pcx")));
    EXPECT_FALSE(IsReadOnly(Host("ro.tga")));
    EXPECT_TRUE(IsReadOnly(Host("ro.ans")));
    EXPECT_TRUE(IsReadOnly(Host("ro.eps")));
}

// Host names that are not 8.3 names appear as ~N aliases. Both pictures start MYHOLI, so they
// share that base and differ only in the number: the 1024x768 picture gets ~1.
TEST_F(DirectoryScanTest, ListsHostNamesThatAreNo83NamesByTheirAliases) {
    Write("My Holiday Picture.pcx", Pcx(1024, 768, 3, 8));
    Write("my holiday video.pcx", Pcx(16, 16));
    Write("Long Folder Name/x", "");
    ScanDirectory();
    EXPECT_EQ(Listing(), (std::vector<std::string>{"LONGFO~1           |0|0|0|0", "MYHOLI~1.PCX|1|1024|768|24",
                                                    "MYHOLI~2.PCX|1|16|16|8"}));
    // EntryFileName turns the padded entry back into a name ChangeDirectory accepts. The folder
    // holds only "x", which has no listed kind, so ".." is the only entry left.
    ASSERT_EQ(platform::ChangeDirectory(EntryFileName(FileCatalogue.Entries[0])), platform::DosError::kNone);
    ScanDirectory();
    EXPECT_EQ(Names(), (std::vector<std::string>{"..          "}));
}

// The scan puts back the cells under its window, so the buffer matches what ClearScreen left, byte
// for byte.
TEST_F(DirectoryScanTest, ShowsTheRunningCountInTheScanWindowAndRestoresTheScreen) {
    Write("a.pcx", Pcx(2, 2));
    Write("sub/x", "");
    ClearScreen();
    const std::vector<uint8_t> before = ScreenCells();
    ScanDirectory();
    EXPECT_EQ(ScreenCells(), before);

    // On the window's top row, the text starts two columns in from its left edge; Left is 1-based,
    // hence the -1. The count 37 is right-aligned after "Files found :".
    OpenWindow(WindowTable[kScanWindow]);
    ShowFilesFound(37);
    const TextWindow& window = WindowTable[kScanWindow];
    EXPECT_EQ(ScreenRow(window.Top).substr(window.Left - 1 + 2, 18), "Files found :   37");
    CloseWindow();
}

// AddNamedFile stores the entry at the given index and upper-cases the name. It returns false for
// a PCX wider than 3800, a file too short, a missing file, the bare GIF signature, or an index
// past the storage.
TEST_F(DirectoryScanTest, AddsFilesNamedOnTheCommandLine) {
    Write("pics/cat.pcx", Pcx(300, 200, 1, 1));
    Write("pics/wide.pcx", Pcx(3801, 10));
    Write("pics/edge.pcx", Pcx(3800, 10));
    // Cut to 128 bytes, the file is the header with no data byte, which the probe refuses.
    Write("pics/small.pcx", Pcx(300, 200).substr(0, 128));
    Write("pics/cat.gif", "GIF89a");
    chmod(Host("pics/cat.pcx").c_str(), 0444);

    ASSERT_TRUE(AddNamedFile(1, "pics\\cat.pcx"));
    EXPECT_EQ(catalogue_test::Describe(FileCatalogue.Entries[1]), "PICS\\CAT.PCX|1|300|200|1");
    EXPECT_EQ(uint32_t{FileCatalogue.Entries[1].Size}, 129u);
    EXPECT_FALSE(IsReadOnly(Host("pics/cat.pcx")));

    EXPECT_FALSE(AddNamedFile(2, "PICS\\WIDE.PCX"));
    EXPECT_TRUE(AddNamedFile(2, "PICS\\EDGE.PCX"));
    EXPECT_FALSE(AddNamedFile(3, "PICS\\SMALL.PCX"));
    EXPECT_FALSE(AddNamedFile(3, "PICS\\MISSING.PCX"));
    EXPECT_FALSE(AddNamedFile(3, "PICS\\CAT.GIF"));
    EXPECT_FALSE(AddNamedFile(1001, "PICS\\CAT.PCX")) << "beyond the storage";

    // The name is cut to 24 characters, so only "C:\PICTURES\HOLIDAY\BEAC" is kept.
    ASSERT_TRUE(AddNamedFile(3, "c:\\pictures\\holiday\\beach.ans")) << "ANSI files are not opened";
    EXPECT_EQ(FileCatalogue.Entries[3].Kind, kAnsiKind);
    EXPECT_EQ(FileCatalogue.Entries[3].Name.str(), "C:\\PICTURES\\HOLIDAY\\BEAC");
}

}  // namespace
