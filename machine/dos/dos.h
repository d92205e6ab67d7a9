#pragma once
// DOS over the host file system: drive letters mapped to host folders, a current directory
// per drive, file handles over host files and directory searches with DOS names and
// attributes. The platform's DOS calls (platform/dos.h) land here.
//
// Names: "C:\PICS\CAT.PCX", "..\CAT.PCX" and "CAT.PCX" are resolved through the drive map
// and the current directory; a name that begins with "/" is an absolute host path (TEMP may
// name one). Each component is found without regard to case, by its host name or its DOS
// name (an alias for host names that are no 8.3 name); ".." never leads above the folder a
// drive is mapped to. A drive letter without a folder behind it behaves like an empty floppy
// drive: the interrupt 24h vector is called with "drive not ready", then the call fails.
// With a free-space figure (`free_kb`) the drives behave as one disk that small (DiskSpace).

#include <array>
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "machine/dos/disk_space.h"
#include "machine/dos/host_folder.h"
#include "platform/dos.h"

namespace machine {

class Machine;

namespace dos {

class Dos {
public:
    // `start_folder` empty: the host's current folder. When it lies inside a mapped folder,
    // that drive and directory are current; otherwise the root of drive C (or of the first
    // mapped drive). `free_kb` unset: the host's own free space.
    Dos(Machine& machine, const std::map<char, std::string>& drives,
        const std::string& start_folder = {}, std::optional<uint32_t> free_kb = {});
    ~Dos();
    Dos(const Dos&) = delete;
    Dos& operator=(const Dos&) = delete;

    platform::DosError CreateFile(const std::string& name, uint8_t attributes,
                                  platform::FileHandle& handle);
    platform::DosError CreateNewFile(const std::string& name, uint8_t attributes,
                                     platform::FileHandle& handle);
    platform::DosError OpenFile(const std::string& name, platform::OpenMode mode,
                                platform::FileHandle& handle);
    platform::DosError ReadFile(platform::FileHandle handle, void* buffer, uint32_t count,
                                uint32_t& read);
    platform::DosError WriteFile(platform::FileHandle handle, const void* buffer, uint32_t count,
                                 uint32_t& written);
    platform::DosError SeekFile(platform::FileHandle handle, int32_t offset,
                                platform::SeekOrigin origin, uint32_t& position);
    platform::DosError FileSize(platform::FileHandle handle, uint32_t& size);
    platform::DosError CloseFile(platform::FileHandle handle);

    platform::DosError RenameFile(const std::string& old_name, const std::string& new_name);
    platform::DosError EraseFile(const std::string& name);
    platform::DosError GetFileAttributes(const std::string& name, uint8_t& attributes);
    platform::DosError SetFileAttributes(const std::string& name, uint8_t attributes);

    platform::DosError FindFirst(const std::string& pattern, uint8_t attributes,
                                 platform::FindRecord& record);
    platform::DosError FindNext(platform::FindRecord& record);

    uint8_t CurrentDrive() const { return current_drive_; }
    uint8_t SelectDrive(uint8_t drive);
    platform::DosError GetCurrentDirectory(uint8_t drive, std::string& path);
    platform::DosError ChangeDirectory(const std::string& path);
    platform::DosError DiskFreeBytes(uint8_t drive, uint64_t& free_bytes);

    // A read-only file of `size` bytes that exists only in memory, in the current directory,
    // under the 8.3 name `name` (replacing one placed before): found, opened and read like
    // any other file there, while a host file of the same name is hidden. False when the name
    // is no 8.3 name or the memory cannot be had.
    bool PlaceMemoryFile(const std::string& name, const uint8_t* bytes, std::size_t size);
    void RemoveMemoryFile(const std::string& name);

    // The host path a DOS name resolves to (for tests and the machine's own tools).
    platform::DosError HostPath(const std::string& name, std::string& host_path);

    static constexpr uint8_t kDriveLetters = 26;
    static constexpr platform::FileHandle kFirstFileHandle = 5;  // 0-4: the standard devices
    static constexpr platform::FileHandle kHandleLimit = 20;     // FILES=20

private:
    struct Drive {
        std::string root;                  // host folder, "" for "/"
        std::vector<std::string> current;  // host names of the current directory's folders
    };

    // Where a name leads: a drive (or the host's own root) and the host names below it.
    struct Location {
        std::optional<uint8_t> drive;      // empty: an absolute host path
        std::string root;                  // the host folder the parts hang from
        std::vector<std::string> parts;    // host names, the last one possibly not existing
        bool exists = false;               // the last part names an existing entry
        std::string written;               // the last component as the program wrote it
        std::string HostPath() const;
        std::string ParentPath() const;
    };

    enum class Last { kMustExist, kMayBeNew, kPattern };

    // A host path inside a mapped folder: the drive and the host names below its folder.
    struct DriveMatch {
        uint8_t drive = 0;
        std::vector<std::string> below;
    };
    // The drive whose folder holds the host path (split into its names) most closely: with
    // C=/data and D=/data/pics, /data/pics/cats lies on D. Nothing when no drive holds it.
    std::optional<DriveMatch> DriveHolding(const std::vector<std::string>& host_parts) const;

    platform::DosError Resolve(const std::string& name, Last last, Location& location);
    platform::DosError CriticalError(uint8_t drive);
    const FolderEntry* Lookup(const std::string& folder, const std::string& component,
                              int& error);
    void FolderChanged(const std::string& folder) { folders_.Forget(folder); }
    std::string DosNameOf(const std::string& folder, const std::string& host_name);
    platform::DosError OpenHost(const Location& location, int flags, int mode,
                                platform::FileHandle& handle);
    platform::DosError Create(const std::string& name, uint8_t attributes, bool only_new,
                              platform::FileHandle& handle);
    int HostFile(platform::FileHandle handle) const;
    // The size of the regular file at `path` (0 for anything else), for the disk's account.
    static uint64_t RegularFileSize(const std::string& path);

    struct MemoryFile {
        int descriptor = -1;              // the anonymous host memory file
        uint8_t drive = 0;                // where it was placed
        std::vector<std::string> folder;
        uint32_t size = 0;
    };
    // The memory file `name` (a bare name) means in the current directory, if any.
    const MemoryFile* MemoryFileAt(const std::string& name) const;
    platform::DosError OpenMemoryFile(const MemoryFile& file, platform::OpenMode mode,
                                      platform::FileHandle& handle);
    void FindMemoryFiles(const std::string& pattern,
                         std::vector<platform::FindRecord>& results) const;

    struct Search {
        std::vector<platform::FindRecord> results;
        std::size_t next = 0;
    };

    Machine& machine_;
    std::array<std::optional<Drive>, kDriveLetters> drives_;
    uint8_t current_drive_ = 2;
    std::map<platform::FileHandle, int> files_;  // DOS handle to host descriptor
    std::map<uint32_t, Search> searches_;
    uint32_t next_search_ = 1;
    std::map<std::string, MemoryFile> memory_files_;  // by DOS name
    FolderCache folders_;
    DiskSpace disk_space_;
};

}  // namespace dos
}  // namespace machine
