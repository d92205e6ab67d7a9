// File handles over host files: create, open, read, write, seek, size, close; rename, erase
// and attributes of named files.

#include <gtest/gtest.h>
#include <unistd.h>

#include <string>

#include "platform/dos.h"
#include "tests/dos/dos_fixture.h"

namespace {

using platform::DosError;
using platform::FileHandle;

// Reads whatever the handle has left from its current position in a single call of at most 4096
// bytes, then shrinks the buffer to the count the read reported. An empty remainder gives an empty
// string.
std::string ReadAll(FileHandle handle) {
    std::string bytes(4096, '\0');
    uint32_t read = 0;
    EXPECT_EQ(platform::ReadFile(handle, bytes.data(), static_cast<uint32_t>(bytes.size()), read),
              DosError::kNone);
    bytes.resize(read);
    return bytes;
}

// Ten digits are written, then a seek to offset 2 overwrites two of them with AB. Because the
// patch lands inside the file, the length stays 10 and the content reads 01AB456789.
TEST(DosFilesTest, WritesSeeksReadsAndSizesAFileItCreated) {
    dos_test::ScratchDrive drive;
    FileHandle handle = 0;
    ASSERT_EQ(platform::CreateFile("OUT.BMP", 0, handle), DosError::kNone);
    // In DOS, handles 0 to 4 belong to the standard devices, so the first file a program opens or
    // creates is expected at 5 or above.
    EXPECT_GE(handle, 5);
    uint32_t written = 0, position = 0, size = 0;
    ASSERT_EQ(platform::WriteFile(handle, "0123456789", 10, written), DosError::kNone);
    EXPECT_EQ(written, 10u);
    ASSERT_EQ(platform::SeekFile(handle, 2, platform::SeekOrigin::kStart, position), DosError::kNone);
    ASSERT_EQ(platform::WriteFile(handle, "AB", 2, written), DosError::kNone);
    // A seek of -3 from the end of the 10-byte file lands at 10 - 3 = 7, and the call reports that
    // new position.
    ASSERT_EQ(platform::SeekFile(handle, -3, platform::SeekOrigin::kEnd, position), DosError::kNone);
    EXPECT_EQ(position, 7u);
    ASSERT_EQ(platform::FileSize(handle, size), DosError::kNone);
    EXPECT_EQ(size, 10u);
    // A seek of 0 from the current position moves nothing. It only reads back where the handle
    // stands.
    ASSERT_EQ(platform::SeekFile(handle, 0, platform::SeekOrigin::kCurrent, position), DosError::kNone);
    EXPECT_EQ(position, 7u) << "the size query keeps the position";
    EXPECT_EQ(platform::WriteFile(handle, "", 0, written), DosError::kNone);
    // An offset of -1 from the start would fall before byte 0. The call is expected to fail with
    // invalid function rather than report a position.
    EXPECT_EQ(platform::SeekFile(handle, -1, platform::SeekOrigin::kStart, position),
              DosError::kInvalidFunction);
    ASSERT_EQ(platform::CloseFile(handle), DosError::kNone);
    // After the first close the handle number is no longer in use, so closing it again reports an
    // invalid handle.
    EXPECT_EQ(platform::CloseFile(handle), DosError::kInvalidHandle);
    EXPECT_EQ(drive.folder.Read("OUT.BMP"), "01AB456789") << "a write of nothing cuts nothing";

    // The name is reopened in lower case to show the lookup ignores case. The host file was
    // created as OUT.BMP.
    ASSERT_EQ(platform::OpenFile("out.bmp", platform::OpenMode::kRead, handle), DosError::kNone);
    EXPECT_EQ(ReadAll(handle), "01AB456789");
    uint32_t read = 1;
    char byte = 0;
    EXPECT_EQ(platform::ReadFile(handle, &byte, 1, read), DosError::kNone);
    EXPECT_EQ(read, 0u) << "at the end a read answers 0 bytes, no error";
    // A handle opened with kRead refuses writes with access denied, even though the file itself is
    // writable.
    EXPECT_EQ(platform::WriteFile(handle, "x", 1, written), DosError::kAccessDenied);
    platform::CloseFile(handle);
}

// The host keeps mixed case (Pics/cat.pcx). DOS names reach it in any case, with backslash or
// slash, and with or without a drive letter.
TEST(DosFilesTest, OpensRenamesAndErasesWithoutRegardToCase) {
    dos_test::ScratchDrive drive;
    drive.folder.Write("Pics/cat.pcx", "meow");
    FileHandle handle = 0;
    ASSERT_EQ(platform::OpenFile("PICS\\CAT.PCX", platform::OpenMode::kRead, handle), DosError::kNone);
    EXPECT_EQ(ReadAll(handle), "meow");
    platform::CloseFile(handle);
    ASSERT_EQ(platform::OpenFile("C:/pics/Cat.Pcx", platform::OpenMode::kRead, handle), DosError::kNone);
    platform::CloseFile(handle);

    // Creating over an existing file keeps the host's own name.
    ASSERT_EQ(platform::CreateFile("PICS\\CAT.PCX", 0, handle), DosError::kNone);
    platform::CloseFile(handle);
    // Creating over the file truncates it to nothing. The host entry keeps its spelling cat.pcx,
    // and no upper-case twin is added beside it.
    EXPECT_TRUE(drive.Exists("Pics/cat.pcx"));
    EXPECT_FALSE(drive.Exists("Pics/CAT.PCX"));
    EXPECT_EQ(drive.folder.Read("Pics/cat.pcx"), "");

    ASSERT_EQ(platform::RenameFile("PICS\\CAT.PCX", "PICS\\dog.pcx"), DosError::kNone);
    EXPECT_TRUE(drive.Exists("Pics/DOG.PCX")) << "DOS stores the new name in capitals";
    EXPECT_FALSE(drive.Exists("Pics/dog.pcx"));
    EXPECT_FALSE(drive.Exists("Pics/cat.pcx"));
    // Renaming FOX.PCX to its own lower-case spelling still goes through. The stored name is put
    // in capitals, so the host entry changes from fox.pcx to FOX.PCX.
    drive.folder.Write("Pics/fox.pcx", "yip");
    ASSERT_EQ(platform::RenameFile("PICS\\FOX.PCX", "PICS\\fox.pcx"), DosError::kNone);
    EXPECT_TRUE(drive.Exists("Pics/FOX.PCX")) << "a rename to the same name renames the file onto itself";
    EXPECT_FALSE(drive.Exists("Pics/fox.pcx"));

    drive.folder.Write("Pics/bird.pcx", "tweet");
    EXPECT_EQ(platform::RenameFile("PICS\\DOG.PCX", "PICS\\BIRD.PCX"), DosError::kAccessDenied);
    EXPECT_EQ(drive.folder.Read("Pics/bird.pcx"), "tweet") << "a rename never replaces a file";
    // A new name with a wildcard is refused in the same way as a name that already exists.
    EXPECT_EQ(platform::RenameFile("PICS\\DOG.PCX", "PICS\\A*.PCX"), DosError::kAccessDenied);

    ASSERT_EQ(platform::EraseFile("pics\\BIRD.PCX"), DosError::kNone);
    EXPECT_FALSE(drive.Exists("Pics/bird.pcx"));
    // The erase above removed the entry, so a second erase reports file not found rather than
    // access denied.
    EXPECT_EQ(platform::EraseFile("PICS\\BIRD.PCX"), DosError::kFileNotFound);
    EXPECT_EQ(platform::EraseFile("PICS"), DosError::kAccessDenied) << "a folder is no file";
}

// Host names are UTF-8, while DOS names are single code page bytes. Lookups match either case of a
// letter, and names the program creates or renames are stored upper-cased, then written to the
// host as UTF-8.
TEST(DosFilesTest, CodePageLettersInNamesAreTheHostsCharactersAndNewNamesAreCapitals) {
    dos_test::ScratchDrive drive;
    drive.folder.Write("caf\xC3\xA9.pcx", "x");  // café.pcx
    platform::FindRecord record;
    ASSERT_EQ(platform::FindFirst("*.PCX", 0, record), DosError::kNone);
    EXPECT_EQ(record.name, "CAF\x90.PCX") << "é in code page 437, and its capital É";
    FileHandle handle = 0;
    // The program names the file with the lower-case byte of the letter that FindFirst listed in
    // capitals. The lookup still reaches the host's UTF-8 spelling.
    ASSERT_EQ(platform::OpenFile("caf\x82.pcx", platform::OpenMode::kRead, handle), DosError::kNone);
    platform::CloseFile(handle);

    // ç (87h) becomes Ç (80h): the host file is named in UTF-8.
    ASSERT_EQ(platform::CreateFile("\x87" "at.pcx", 0, handle), DosError::kNone);
    platform::CloseFile(handle);
    EXPECT_TRUE(drive.Exists("\xC3\x87" "AT.PCX"));
    // Both lower-case letters of the new name are upper-cased before the name is turned into UTF-8
    // for the host.
    ASSERT_EQ(platform::RenameFile("CAF\x90.PCX", "\x82t\x82.pcx"), DosError::kNone);
    EXPECT_TRUE(drive.Exists("\xC3\x89T\xC3\x89.PCX")) << "ÉTÉ.PCX";
    // The source is given in the capital form the create just stored, and the lookup resolves it
    // to the host entry.
    ASSERT_EQ(platform::RenameFile("\x80" "AT.PCX", "b\x83t.pcx"), DosError::kNone);
    EXPECT_TRUE(drive.Exists("B\xC3\xA2T.PCX")) << "â has no capital in the code page and stays";
    // The non-letter byte is refused at creation, and the refusal is reported as path not found.
    EXPECT_EQ(platform::CreateFile("\xB0.PCX", 0, handle), DosError::kPathNotFound) << "a shade is no letter";
}

// Names in the blank-padded 8.3 form of a directory catalogue resolve to the host entries without
// the blanks, for folder parts and file parts alike. A create through a padded name makes the host
// file without blanks.
TEST(DosFilesTest, PaddedCatalogueNamesMeanTheFileWithoutBlanks) {
    dos_test::ScratchDrive drive;
    drive.folder.Write("a.pcx", "x");
    drive.folder.Write("abc/b.gif", "y");
    FileHandle handle = 0;
    ASSERT_EQ(platform::OpenFile("A       .PCX", platform::OpenMode::kRead, handle), DosError::kNone);
    platform::CloseFile(handle);
    ASSERT_EQ(platform::OpenFile("ABC           \\B       .GIF", platform::OpenMode::kRead, handle),
              DosError::kNone);
    platform::CloseFile(handle);
    ASSERT_EQ(platform::CreateFile("NEW     .TGA", 0, handle), DosError::kNone);
    platform::CloseFile(handle);
    EXPECT_TRUE(drive.Exists("NEW.TGA"));
}

// Each row gives a name and the error expected from an open and from a create. When a create
// succeeds, its handle is closed at once so the loop does not use up handles.
TEST(DosFilesTest, ReportsMissingFilesFoldersAndRefusedNames) {
    dos_test::ScratchDrive drive;
    drive.folder.Write("sub/x.pcx", "x");
    FileHandle handle = 0;
    struct Case {
        const char* name;
        DosError open;
        DosError create;
    };
    // Wildcards and names longer than 8.3 split the two calls: opening finds no such file, while
    // creating fails as a bad path. A file used as a folder is a missing path, a folder named as a
    // file is access denied, and a digit is no drive letter.
    const Case cases[] = {
        {"NONE.PCX", DosError::kFileNotFound, DosError::kNone},
        {"NOWHERE\\X.PCX", DosError::kPathNotFound, DosError::kPathNotFound},
        {"SUB\\X.PCX\\Y.PCX", DosError::kPathNotFound, DosError::kPathNotFound},
        {"SUB", DosError::kAccessDenied, DosError::kAccessDenied},
        {"A?.PCX", DosError::kFileNotFound, DosError::kPathNotFound},
        {"TOOLONGNAME.PCX", DosError::kFileNotFound, DosError::kPathNotFound},
        {"1:X.PCX", DosError::kInvalidDrive, DosError::kInvalidDrive},
    };
    for (const Case& c : cases) {
        // Labels any failed expectation with the name of the row being run.
        SCOPED_TRACE(c.name);
        EXPECT_EQ(platform::OpenFile(c.name, platform::OpenMode::kRead, handle), c.open);
        const DosError created = platform::CreateFile(c.name, 0, handle);
        EXPECT_EQ(created, c.create);
        if (created == DosError::kNone) platform::CloseFile(handle);
    }
}

// Setting the DOS read-only attribute clears every write bit of the host mode, so mode & 0222
// becomes 0. Clearing the attribute gives the owner its write bit back, and the file then reads
// back as archive and read-only.
TEST(DosFilesTest, ReadOnlyIsTheOwnersWritePermission) {
    dos_test::ScratchDrive drive;
    drive.folder.Write("ro.pcx", "keep");
    uint8_t attributes = 0;
    ASSERT_EQ(platform::GetFileAttributes("RO.PCX", attributes), DosError::kNone);
    // A plain host file reports only the archive attribute.
    EXPECT_EQ(attributes, platform::kAttrArchive);

    ASSERT_EQ(platform::SetFileAttributes("RO.PCX", platform::kAttrReadOnly), DosError::kNone);
    EXPECT_EQ(drive.Mode("ro.pcx") & 0222, 0u);
    ASSERT_EQ(platform::GetFileAttributes("RO.PCX", attributes), DosError::kNone);
    EXPECT_EQ(attributes, platform::kAttrArchive | platform::kAttrReadOnly);

    // DOS refuses to write, truncate or erase a read-only file (whoever runs the program).
    FileHandle handle = 0;
    EXPECT_EQ(platform::OpenFile("RO.PCX", platform::OpenMode::kReadWrite, handle), DosError::kAccessDenied);
    EXPECT_EQ(platform::CreateFile("RO.PCX", 0, handle), DosError::kAccessDenied);
    EXPECT_EQ(platform::EraseFile("RO.PCX"), DosError::kAccessDenied);
    EXPECT_EQ(drive.folder.Read("ro.pcx"), "keep");
    ASSERT_EQ(platform::OpenFile("RO.PCX", platform::OpenMode::kRead, handle), DosError::kNone);
    platform::CloseFile(handle);

    ASSERT_EQ(platform::SetFileAttributes("RO.PCX", platform::kAttrArchive), DosError::kNone);
    EXPECT_NE(drive.Mode("ro.pcx") & S_IWUSR, 0u);
    EXPECT_EQ(platform::EraseFile("RO.PCX"), DosError::kNone);

    // Creating with the read-only attribute still returns a handle that writes. The write bits are
    // checked as cleared once that handle is closed.
    ASSERT_EQ(platform::CreateFile("MADE.PCX", platform::kAttrReadOnly, handle), DosError::kNone);
    uint32_t written = 0;
    EXPECT_EQ(platform::WriteFile(handle, "abc", 3, written), DosError::kNone)
        << "the handle of a file created read-only still writes";
    platform::CloseFile(handle);
    EXPECT_EQ(drive.Mode("MADE.PCX") & 0222, 0u);
}

// The drive folder holds an ordinary file, a link to a file outside the drive and a dangling link.
// CreateNewFile treats all three as existing names, and CreateFile refuses both links with access
// denied.
TEST(DosFilesTest, CreateNewNeverOpensAnExistingFileOrFollowsALink) {
    dos_test::ScratchDrive drive;
    test_support::ScratchFolder elsewhere;
    const auto target = elsewhere.Write("victim", "precious");
    drive.folder.Write("old.$$$", "old");
    ASSERT_EQ(symlink(target.c_str(), drive.Host("VIZMOR.$$$").c_str()), 0);
    ASSERT_EQ(symlink((elsewhere.path() / "absent").c_str(), drive.Host("DANGLE.$$$").c_str()), 0);

    FileHandle handle = 0;
    EXPECT_EQ(platform::CreateNewFile("OLD.$$$", 0, handle), DosError::kFileExists);
    EXPECT_EQ(platform::CreateNewFile("VIZMOR.$$$", 0, handle), DosError::kFileExists);
    EXPECT_EQ(platform::CreateNewFile("DANGLE.$$$", 0, handle), DosError::kFileExists);
    // The dangling link's target must still not exist, so the create did not make a file through
    // the link.
    EXPECT_FALSE(std::filesystem::exists(elsewhere.path() / "absent"));
    EXPECT_EQ(platform::CreateFile("VIZMOR.$$$", 0, handle), DosError::kAccessDenied)
        << "creating never truncates through a link";
    EXPECT_EQ(platform::CreateFile("DANGLE.$$$", 0, handle), DosError::kAccessDenied);
    EXPECT_EQ(elsewhere.Read("victim"), "precious");
    EXPECT_FALSE(std::filesystem::exists(elsewhere.path() / "absent"));

    ASSERT_EQ(platform::CreateNewFile("NEW.$$$", 0, handle), DosError::kNone);
    platform::CloseFile(handle);
    // The mode is exactly 0600: the owner can read and write, and group and others get nothing.
    EXPECT_EQ(drive.Mode("NEW.$$$"), 0600u);
}

// A DOS path that begins with an absolute host path is used as one. Each part is matched to the
// host entries without regard to case.
TEST(DosFilesTest, AcceptsAnAbsoluteHostPathResolvedWithoutCase) {
    dos_test::ScratchDrive drive;
    test_support::ScratchFolder temp;
    std::filesystem::create_directory(temp.path() / "Work");
    temp.Write("My Pictures/cat.pcx", "meow");
    // The program upper-cases TEMP and ends it with a backslash.
    std::string dos_path;
    // Every byte of the host path is upper-cased, so the lookup has to match the scratch folder's
    // own parts and Work without regard to case.
    for (char c : (temp.path() / "Work").string()) dos_path.push_back(static_cast<char>(toupper(c)));
    dos_path += "\\VIZMOR.$$$";
    FileHandle handle = 0;
    ASSERT_EQ(platform::CreateNewFile(dos_path, 0, handle), DosError::kNone);
    platform::CloseFile(handle);
    EXPECT_TRUE(std::filesystem::exists(temp.path() / "Work" / "VIZMOR.$$$"));
    EXPECT_EQ(platform::EraseFile(dos_path), DosError::kNone);
    EXPECT_FALSE(std::filesystem::exists(temp.path() / "Work" / "VIZMOR.$$$"));

    // A command-line name may name a host folder with a blank in it.
    const std::string pictures = (temp.path() / "my pictures" / "CAT.PCX").string();
    ASSERT_EQ(platform::OpenFile(pictures, platform::OpenMode::kRead, handle), DosError::kNone);
    platform::CloseFile(handle);
}

// A FIFO is refused on open with access denied. Then one file is opened repeatedly until the
// handle table is full.
TEST(DosFilesTest, RefusesFifosAndRunsOutOfHandlesLikeDos) {
    dos_test::ScratchDrive drive;
    ASSERT_EQ(mkfifo(drive.Host("pipe.pcx").c_str(), 0600), 0);
    FileHandle handle = 0;
    EXPECT_EQ(platform::OpenFile("PIPE.PCX", platform::OpenMode::kRead, handle), DosError::kAccessDenied);

    drive.folder.Write("a.pcx", "a");
    std::vector<FileHandle> open;
    DosError error = DosError::kNone;
    while ((error = platform::OpenFile("A.PCX", platform::OpenMode::kRead, handle)) == DosError::kNone) {
        open.push_back(handle);
        // Stops the test if opens never fail, so the loop cannot run without end.
        ASSERT_LT(open.size(), 100u);
    }
    EXPECT_EQ(error, DosError::kTooManyOpenFiles);
    // 15 is what is left of DOS's 20 handles per program after the five standard ones. That fits
    // the first file handle being 5 or above.
    EXPECT_EQ(open.size(), 15u);
    for (FileHandle h : open) platform::CloseFile(h);
}

}  // namespace
