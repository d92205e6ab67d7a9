// A small disk set up with VIZMOR_DISK_FREE_KB: the free space every drive reports, used up
// by writes and given back by erasing and truncating, and "disk full" once it is gone.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "machine/settings.h"
#include "platform/dos.h"
#include "tests/support/test_machine.h"

namespace {

using platform::DosError;
using platform::FileHandle;

TEST(DiskSpaceTest, TheSettingTakesKilobytesUpTo4Gb) {
    struct Case {
        const char* entry;
        bool good;
        uint32_t kb;
    };
    const Case cases[] = {
        {"VIZMOR_DISK_FREE_KB=0", true, 0},
        {"VIZMOR_DISK_FREE_KB=300", true, 300},
        {"VIZMOR_DISK_FREE_KB=4194304", true, 4194304},
        {"VIZMOR_DISK_FREE_KB=4194305", false, 0},
        {"VIZMOR_DISK_FREE_KB=", false, 0},
        {"VIZMOR_DISK_FREE_KB=12k", false, 0},
        {"VIZMOR_DISK_FREE_KB=-1", false, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.entry);
        const char* environment[] = {c.entry, nullptr};
        machine::Settings settings;
        std::string error;
        ASSERT_EQ(machine::ReadSettings(environment, settings, error), c.good);
        if (c.good) {
            EXPECT_EQ(settings.disk_free_kb, c.kb);
        } else {
            EXPECT_TRUE(error.starts_with("VIZMOR_DISK_FREE_KB: ")) << error;
        }
    }
    machine::Settings settings;
    EXPECT_FALSE(settings.disk_free_kb.has_value()) << "unset: the host's own free space";
}

// Two drives over two scratch folders, sharing a disk with 4 KB free.
struct SmallDisk {
    test_support::ScratchFolder c_folder;
    test_support::ScratchFolder d_folder;
    test_support::TestMachine pc{[this](machine::Settings& settings) {
        settings.drives = {{'C', c_folder.path().string()}, {'D', d_folder.path().string()}};
        settings.disk_free_kb = 4;
    }};
};

uint64_t Free(uint8_t drive) {
    uint64_t bytes = 0;
    EXPECT_EQ(platform::DiskFreeBytes(drive, bytes), DosError::kNone);
    return bytes;
}

TEST(DiskSpaceTest, WritesUseUpTheFreeSpaceOfEveryDriveUntilTheDiskIsFull) {
    SmallDisk disk;
    EXPECT_EQ(Free(0), 4096u);
    EXPECT_EQ(Free(4), 4096u);  // D

    const std::string bytes(3000, 'a');
    FileHandle handle = 0;
    uint32_t written = 0, position = 0;
    ASSERT_EQ(platform::CreateFile("D:\\ONE.BIN", 0, handle), DosError::kNone);
    ASSERT_EQ(platform::WriteFile(handle, bytes.data(), 3000, written), DosError::kNone);
    EXPECT_EQ(Free(3), 1096u);  // C
    EXPECT_EQ(Free(4), 1096u);

    // Overwriting what is there takes no room; growing the file takes what is left, and
    // the rest of the write is refused as on a full disk.
    ASSERT_EQ(platform::SeekFile(handle, 1000, platform::SeekOrigin::kStart, position), DosError::kNone);
    ASSERT_EQ(platform::WriteFile(handle, bytes.data(), 1500, written), DosError::kNone);
    EXPECT_EQ(Free(0), 1096u);
    ASSERT_EQ(platform::WriteFile(handle, bytes.data(), 2000, written), DosError::kDiskFull);
    EXPECT_EQ(written, 1596u);
    EXPECT_EQ(Free(0), 0u);
    ASSERT_EQ(platform::WriteFile(handle, bytes.data(), 1, written), DosError::kDiskFull);
    EXPECT_EQ(written, 0u);
    platform::CloseFile(handle);
    EXPECT_EQ(std::filesystem::file_size(disk.d_folder.path() / "ONE.BIN"), 4096u);

    // A file made anew in place of the old one gives the old bytes back, and so does erasing.
    ASSERT_EQ(platform::CreateFile("D:\\ONE.BIN", 0, handle), DosError::kNone);
    EXPECT_EQ(Free(0), 4096u);
    ASSERT_EQ(platform::WriteFile(handle, bytes.data(), 100, written), DosError::kNone);
    platform::CloseFile(handle);
    EXPECT_EQ(Free(0), 3996u);
    ASSERT_EQ(platform::EraseFile("D:\\ONE.BIN"), DosError::kNone);
    EXPECT_EQ(Free(0), 4096u);
}

TEST(DiskSpaceTest, ASeekPastTheEndGrowsTheFileByTheGapToo) {
    SmallDisk disk;
    FileHandle handle = 0;
    uint32_t written = 0, position = 0;
    ASSERT_EQ(platform::CreateFile("GAP.BIN", 0, handle), DosError::kNone);
    ASSERT_EQ(platform::SeekFile(handle, 4090, platform::SeekOrigin::kStart, position), DosError::kNone);
    ASSERT_EQ(platform::WriteFile(handle, "0123456789", 10, written), DosError::kDiskFull);
    EXPECT_EQ(written, 6u);
    platform::CloseFile(handle);
    EXPECT_EQ(Free(0), 0u);
}

}  // namespace
