// Files that exist only in memory: found, opened and read like host files of the current
// directory, each open with its own position, never written, and hiding a host file of
// the same name while they are there.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "machine/dos/dos.h"
#include "platform/dos.h"
#include "tests/dos/dos_fixture.h"

namespace {

using platform::DosError;
using platform::FileHandle;

// Returns PlaceMemoryFile's result unchanged, so a refused name shows up as false in the tests.
bool Place(dos_test::ScratchDrive& drive, const std::string& name, const std::string& bytes) {
    return drive.pc->dos->PlaceMemoryFile(name, reinterpret_cast<const uint8_t*>(bytes.data()),
                                          bytes.size());
}

// Collects the name of each entry FindFirst (attribute 0) and FindNext return for `pattern`, in
// the order they come, and the size of each when `sizes` is given. The loop stops at the first
// error, so a pattern with no match yields an empty list.
std::vector<std::string> Found(const std::string& pattern, std::vector<uint32_t>* sizes = nullptr) {
    std::vector<std::string> names;
    platform::FindRecord record;
    for (DosError error = platform::FindFirst(pattern, 0, record); error == DosError::kNone;
         error = platform::FindNext(record)) {
        names.push_back(record.name);
        if (sizes) sizes->push_back(record.size);
    }
    return names;
}

// Both opens succeed although the letter case differs from the placed "f.pcx", and each handle
// gets its own position.
TEST(MemoryFilesTest, AreOpenedReadSeekedAndSizedWithTheirOwnPositionPerHandle) {
    dos_test::ScratchDrive drive;
    ASSERT_TRUE(Place(drive, "f.pcx", "0123456789"));
    FileHandle first = 0, second = 0;
    ASSERT_EQ(platform::OpenFile("F.PCX", platform::OpenMode::kRead, first), DosError::kNone);
    ASSERT_EQ(platform::OpenFile("f.Pcx", platform::OpenMode::kRead, second), DosError::kNone);
    char bytes[4] = {};
    uint32_t read = 0, position = 0, size = 0;
    ASSERT_EQ(platform::ReadFile(first, bytes, 4, read), DosError::kNone);
    EXPECT_EQ(std::string(bytes, read), "0123");
    // Two back from the end of the ten bytes is position 8, so the four-byte read below stops at
    // the end with only "89".
    ASSERT_EQ(platform::SeekFile(second, -2, platform::SeekOrigin::kEnd, position), DosError::kNone);
    ASSERT_EQ(platform::ReadFile(second, bytes, 4, read), DosError::kNone);
    EXPECT_EQ(std::string(bytes, read), "89");
    // `first` read four bytes earlier, so it goes on at position 4, whatever `second` did
    // meanwhile.
    ASSERT_EQ(platform::ReadFile(first, bytes, 2, read), DosError::kNone);
    EXPECT_EQ(std::string(bytes, read), "45") << "each handle keeps its own position";
    ASSERT_EQ(platform::FileSize(first, size), DosError::kNone);
    EXPECT_EQ(size, 10u);
    uint32_t written = 0;
    // Neither a write through a read handle nor a read-write open is allowed, so the memory
    // content cannot change.
    EXPECT_EQ(platform::WriteFile(first, "x", 1, written), DosError::kAccessDenied);
    EXPECT_EQ(platform::OpenFile("F.PCX", platform::OpenMode::kReadWrite, second),
              DosError::kAccessDenied);
    platform::CloseFile(first);
    platform::CloseFile(second);
    EXPECT_FALSE(drive.Exists("F.PCX")) << "nothing reaches the host folder";
}

TEST(MemoryFilesTest, AreFoundInTheCurrentDirectoryAndHideAHostFileOfTheSameName) {
    dos_test::ScratchDrive drive;
    drive.folder.Write("A.PCX", "on disk");
    drive.folder.Write("B.PCX", "on disk too");
    // SUB is made on the host so that ChangeDirectory("SUB") below has a real folder to enter.
    std::filesystem::create_directory(drive.Host("SUB"));
    ASSERT_TRUE(Place(drive, "A.PCX", "in memory"));
    ASSERT_TRUE(Place(drive, "C.PCX", "x"));
    std::vector<uint32_t> sizes;
    // B.PCX is on the host only and comes first, then A.PCX and C.PCX. A.PCX is listed once, with
    // its memory size: 9 for "in memory", not 7 for "on disk". The sizes 11 and 1 are "on disk
    // too" and "x".
    EXPECT_EQ(Found("*.PCX", &sizes), (std::vector<std::string>{"B.PCX", "A.PCX", "C.PCX"}));
    EXPECT_EQ(sizes, (std::vector<uint32_t>{11, 9, 1}));
    EXPECT_EQ(Found("C.PCX"), std::vector<std::string>{"C.PCX"});

    FileHandle handle = 0;
    char bytes[16] = {};
    uint32_t read = 0;
    ASSERT_EQ(platform::OpenFile("A.PCX", platform::OpenMode::kRead, handle), DosError::kNone);
    // Asks for 16 bytes, but `read` comes back as the file's length (9), which bounds the string
    // compared below.
    platform::ReadFile(handle, bytes, sizeof bytes, read);
    platform::CloseFile(handle);
    EXPECT_EQ(std::string(bytes, read), "in memory");

    // Placing a name that is already in memory replaces its content instead of failing.
    ASSERT_TRUE(Place(drive, "A.PCX", "replaced"));
    ASSERT_EQ(platform::OpenFile("A.PCX", platform::OpenMode::kRead, handle), DosError::kNone);
    platform::ReadFile(handle, bytes, sizeof bytes, read);
    platform::CloseFile(handle);
    EXPECT_EQ(std::string(bytes, read), "replaced");

    ASSERT_EQ(platform::ChangeDirectory("SUB"), DosError::kNone);
    EXPECT_TRUE(Found("*.PCX").empty()) << "a memory file stays in the folder it was placed in";
    EXPECT_EQ(platform::OpenFile("C.PCX", platform::OpenMode::kRead, handle), DosError::kFileNotFound);
    ASSERT_EQ(platform::ChangeDirectory(".."), DosError::kNone);

    // The lower-case "a.pcx" removes the memory file placed as "A.PCX", which uncovers the host
    // file of that name.
    drive.pc->dos->RemoveMemoryFile("a.pcx");
    EXPECT_EQ(Found("A.PCX"), std::vector<std::string>{"A.PCX"});
    ASSERT_EQ(platform::OpenFile("A.PCX", platform::OpenMode::kRead, handle), DosError::kNone);
    platform::ReadFile(handle, bytes, sizeof bytes, read);
    platform::CloseFile(handle);
    EXPECT_EQ(std::string(bytes, read), "on disk") << "the host file is back";
    EXPECT_FALSE(Place(drive, "LONG NAME.PCX", "x")) << "only 8.3 names";
}

}  // namespace
