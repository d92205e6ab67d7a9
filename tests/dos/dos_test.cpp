// Drives and directories: the drive map, the current directory per drive, the start
// directory, unmapped drives and the folder a drive cannot be left from.

#include "machine/dos/dos.h"

#include <gtest/gtest.h>

#include "platform/dos.h"
#include "platform/interrupts.h"
#include "tests/dos/dos_fixture.h"

namespace {

using platform::DosError;

// Counts calls to the critical-error handler and keeps the registers of the latest call for the
// checks below.
int critical_calls = 0;
platform::Registers critical_registers;
void CountCriticalError(platform::Registers& registers) {
    ++critical_calls;
    critical_registers = registers;
    registers.set_al(0);  // ignore, as the program's handler answers
}

// Drive C maps to / and drive D to the scratch folder, and both contain the start folder. The
// drive whose folder is the longer match, D, is chosen. CurrentDrive counts A as 0, while
// GetCurrentDirectory takes 0 for the current drive and 1 for A.
TEST(DosTest, StartsInTheHostFolderThroughTheDriveThatHoldsItMostClosely) {
    test_support::ScratchFolder folder;
    std::filesystem::create_directories(folder.path() / "pics" / "Long Folder");
    machine::Machine pc([&] {
        machine::Settings settings = test_support::HeadlessSettings();
        settings.drives = {{'C', "/"}, {'D', folder.path().string()}};
        return settings;
    }());
    machine::dos::Dos dos(pc, pc.settings.drives, (folder.path() / "pics" / "Long Folder").string());
    EXPECT_EQ(dos.CurrentDrive(), 3);
    std::string path;
    ASSERT_EQ(dos.GetCurrentDirectory(0, path), DosError::kNone);
    // The directory is given in DOS names without a drive or leading backslash, with the long
    // folder name shown by its alias.
    EXPECT_EQ(path, "PICS\\LONGFO~1");
    ASSERT_EQ(dos.GetCurrentDirectory(3, path), DosError::kNone);
    EXPECT_EQ(path, "") << "drive C stays at its root";

    // The only drive, E, maps to the scratch folder, which does not contain /.
    machine::dos::Dos outside(pc, {{'E', folder.path().string()}}, "/");
    EXPECT_EQ(outside.CurrentDrive(), 4) << "a start folder outside every drive: the first drive's root";
}

TEST(DosTest, AnAbsoluteHostPathChangesTheDirectoryOfTheDriveThatHoldsItMostClosely) {
    test_support::ScratchFolder folder;
    std::filesystem::create_directories(folder.path() / "pics" / "Long Folder");
    test_support::TestMachine pc([&](machine::Settings& settings) {
        settings.drives = {{'C', "/"}, {'D', folder.path().string()}};
    });
    // The start-up and a directory change pick the same drive for the same folder.
    const std::string inside = (folder.path() / "pics" / "Long Folder").string();
    machine::dos::Dos started_there(pc.machine(), pc->settings.drives, inside);
    EXPECT_EQ(started_there.CurrentDrive(), 3);

    // Remembers the current drive to show that the change below leaves it alone.
    const uint8_t before = platform::CurrentDrive();
    ASSERT_EQ(platform::ChangeDirectory(inside), DosError::kNone);
    std::string path;
    ASSERT_EQ(platform::GetCurrentDirectory(4, path), DosError::kNone);
    EXPECT_EQ(path, "PICS\\LONGFO~1") << "drive D holds the folder more closely than drive C";
    EXPECT_EQ(platform::CurrentDrive(), before) << "a path without a drive letter keeps the current drive";
}

// Each drive keeps its own current directory. A change on another drive makes that drive current,
// and a failed change leaves everything as it was.
TEST(DosTest, ChangesDirectoryAndDrivePerDrive) {
    test_support::ScratchFolder c_folder, d_folder;
    std::filesystem::create_directories(c_folder.path() / "pics" / "cats");
    std::filesystem::create_directories(d_folder.path() / "Games");
    test_support::TestMachine pc([&](machine::Settings& settings) {
        settings.drives = {{'C', c_folder.path().string()}, {'D', d_folder.path().string()}};
    });
    std::string path;
    ASSERT_EQ(platform::ChangeDirectory("pics\\CATS"), DosError::kNone);
    ASSERT_EQ(platform::GetCurrentDirectory(0, path), DosError::kNone);
    EXPECT_EQ(path, "PICS\\CATS");
    ASSERT_EQ(platform::ChangeDirectory(".."), DosError::kNone);
    ASSERT_EQ(platform::GetCurrentDirectory(0, path), DosError::kNone);
    EXPECT_EQ(path, "PICS");

    ASSERT_EQ(platform::ChangeDirectory("D:\\GAMES"), DosError::kNone);
    EXPECT_EQ(platform::CurrentDrive(), 3) << "a directory on another drive makes that drive current";
    ASSERT_EQ(platform::GetCurrentDirectory(3, path), DosError::kNone);
    EXPECT_EQ(path, "PICS") << "drive C keeps its own current directory";
    // SelectDrive counts A as 0, so 2 selects C. It returns 26, the number of drive letters A to
    // Z.
    EXPECT_EQ(platform::SelectDrive(2), 26);
    ASSERT_EQ(platform::GetCurrentDirectory(0, path), DosError::kNone);
    EXPECT_EQ(path, "PICS");

    EXPECT_EQ(platform::ChangeDirectory("NOWHERE"), DosError::kPathNotFound);
    // An empty path names no directory and fails the same way.
    EXPECT_EQ(platform::ChangeDirectory(""), DosError::kPathNotFound);
    c_folder.Write("pics/file.pcx", "x");
    EXPECT_EQ(platform::ChangeDirectory("FILE.PCX"), DosError::kPathNotFound);
    ASSERT_EQ(platform::GetCurrentDirectory(0, path), DosError::kNone);
    EXPECT_EQ(path, "PICS") << "a failed change leaves the directory as it was";
}

// Drive C maps to a folder inside outer, which holds secret.pcx. Every route above the drive
// folder fails with path not found, whether by open, directory change or search, and whether from
// the root or from SUB. A .. inside the drive still works.
TEST(DosTest, NeverLeavesTheFolderADriveIsMappedTo) {
    test_support::ScratchFolder outer;
    std::filesystem::create_directories(outer.path() / "drive" / "sub");
    outer.Write("secret.pcx", "outside");
    test_support::TestMachine pc([&](machine::Settings& settings) {
        settings.drives = {{'C', (outer.path() / "drive").string()}};
    });
    platform::FileHandle handle = 0;
    EXPECT_EQ(platform::OpenFile("..\\SECRET.PCX", platform::OpenMode::kRead, handle),
              DosError::kPathNotFound);
    EXPECT_EQ(platform::OpenFile("SUB\\..\\..\\SECRET.PCX", platform::OpenMode::kRead, handle),
              DosError::kPathNotFound);
    EXPECT_EQ(platform::ChangeDirectory("\\.."), DosError::kPathNotFound);
    platform::FindRecord record;
    EXPECT_EQ(platform::FindFirst("..\\*.*", 0, record), DosError::kPathNotFound);
    ASSERT_EQ(platform::ChangeDirectory("SUB"), DosError::kNone);
    EXPECT_EQ(platform::ChangeDirectory("..\\.."), DosError::kPathNotFound);
    ASSERT_EQ(platform::ChangeDirectory(".."), DosError::kNone);
    // Starts as x so the check shows that the call writes the empty root path.
    std::string path = "x";
    ASSERT_EQ(platform::GetCurrentDirectory(0, path), DosError::kNone);
    EXPECT_EQ(path, "");
}

// An operation on an unmapped drive first calls the handler on vector 24h and then fails with
// drive not ready. The handler answering 0 (ignore) does not make the operation succeed.
TEST(DosTest, AnUnmappedDriveRaisesTheCriticalErrorThenFails) {
    test_support::ScratchFolder folder;
    test_support::TestMachine pc([&](machine::Settings& settings) {
        settings.drives = {{'C', folder.path().string()}};
    });
    platform::SetInterruptVector(0x24, CountCriticalError);
    critical_calls = 0;

    EXPECT_EQ(platform::ChangeDirectory("A:\\"), DosError::kDriveNotReady);
    EXPECT_EQ(critical_calls, 1);
    EXPECT_EQ(critical_registers.al(), 0) << "AL names the drive";
    EXPECT_EQ(critical_registers.di & 0xFF, 2) << "drive not ready";
    EXPECT_EQ(platform::CurrentDrive(), 2) << "the failed change keeps drive C";

    platform::FileHandle handle = 0;
    platform::FindRecord record;
    std::string path;
    uint64_t free_bytes = 0;
    // B:, Q:, GetCurrentDirectory's 1 (A) and DiskFreeBytes's 26 (Z) raise four more calls, five
    // in all. The last call's AL is 25, drive Z counted from A as 0.
    EXPECT_EQ(platform::OpenFile("B:X.PCX", platform::OpenMode::kRead, handle), DosError::kDriveNotReady);
    EXPECT_EQ(platform::FindFirst("Q:\\*.*", 0, record), DosError::kDriveNotReady);
    EXPECT_EQ(platform::GetCurrentDirectory(1, path), DosError::kDriveNotReady);
    EXPECT_EQ(platform::DiskFreeBytes(26, free_bytes), DosError::kDriveNotReady);
    EXPECT_EQ(critical_calls, 5);
    EXPECT_EQ(critical_registers.al(), 25);

    // DiskFreeBytes takes 0 as the current drive, which is C and is mapped.
    ASSERT_EQ(platform::DiskFreeBytes(0, free_bytes), DosError::kNone);
    EXPECT_GT(free_bytes, 0u);
    // Removes the counting handler so it is not left on vector 24h.
    platform::SetInterruptVector(0x24, nullptr);
}

}  // namespace
