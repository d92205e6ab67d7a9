#pragma once
// DOS services in a plain C++ shape: the program's arguments and environment, files,
// directory search, drives and directories, free space, standard output and the exit.
// Names are DOS names ("C:\PICS\CAT.PCX", "..\X.PCX", "*.PCX"); "/" is accepted as "\".
// Every call answers with the DOS error code; a critical error (a drive that is not ready)
// calls the interrupt 24h handler first, as DOS does, and then fails.

#include <cstdint>
#include <string>
#include <vector>

namespace platform {

enum class DosError : uint16_t {
    kNone = 0,
    kInvalidFunction = 1,
    kFileNotFound = 2,
    kPathNotFound = 3,
    kTooManyOpenFiles = 4,
    kAccessDenied = 5,
    kInvalidHandle = 6,
    kInsufficientMemory = 8,
    kInvalidDrive = 15,
    kCurrentDirectory = 16,  // attempt to remove the current directory
    kNotSameDevice = 17,
    kNoMoreFiles = 18,
    kWriteProtected = 19,
    kDriveNotReady = 21,
    kWriteFault = 29,
    kReadFault = 30,
    kDiskFull = 39,  // reported by our writes when the host says the disk is full
    kFileExists = 80,
};

// File attribute bits.
inline constexpr uint8_t kAttrReadOnly = 0x01;
inline constexpr uint8_t kAttrHidden = 0x02;
inline constexpr uint8_t kAttrSystem = 0x04;
inline constexpr uint8_t kAttrVolume = 0x08;
inline constexpr uint8_t kAttrDirectory = 0x10;
inline constexpr uint8_t kAttrArchive = 0x20;

enum class OpenMode : uint8_t { kRead = 0, kWrite = 1, kReadWrite = 2 };
enum class SeekOrigin : uint8_t { kStart = 0, kCurrent = 1, kEnd = 2 };

using FileHandle = uint16_t;

// Program and environment.
std::vector<std::string> ProgramArguments();      // without the program name
std::vector<std::string> EnvironmentStrings();    // "NAME=value", as stored
void WriteStandardOutput(const std::string& text);
// Ends the program with the exit code; the machine restores the screen and the terminal.
[[noreturn]] void Terminate(int exit_code);

// Files. Create truncates an existing file; CreateNew fails with kFileExists instead.
DosError CreateFile(const std::string& name, uint8_t attributes, FileHandle& handle);
DosError CreateNewFile(const std::string& name, uint8_t attributes, FileHandle& handle);
DosError OpenFile(const std::string& name, OpenMode mode, FileHandle& handle);
DosError ReadFile(FileHandle handle, void* buffer, uint32_t count, uint32_t& read);
DosError WriteFile(FileHandle handle, const void* buffer, uint32_t count, uint32_t& written);
DosError SeekFile(FileHandle handle, int32_t offset, SeekOrigin origin, uint32_t& position);
DosError FileSize(FileHandle handle, uint32_t& size);  // keeps the position
DosError CloseFile(FileHandle handle);
DosError RenameFile(const std::string& old_name, const std::string& new_name);
DosError EraseFile(const std::string& name);
DosError GetFileAttributes(const std::string& name, uint8_t& attributes);
DosError SetFileAttributes(const std::string& name, uint8_t attributes);

// Directory search. The record carries the search state between calls, as the DTA does.
struct FindRecord {
    uint8_t attributes = 0;
    uint16_t time = 0;  // DOS packed: hours << 11 | minutes << 5 | seconds / 2
    uint16_t date = 0;  // DOS packed: (year - 1980) << 9 | month << 5 | day
    uint32_t size = 0;
    std::string name;   // "NAME.EXT", upper case, no path
    uint32_t search = 0;  // the machine's search state; 0 = none
};
DosError FindFirst(const std::string& pattern, uint8_t attributes, FindRecord& record);
DosError FindNext(FindRecord& record);

// Drives (0 = A, 2 = C) and directories.
uint8_t CurrentDrive();
// Selects the drive; answers the number of drive letters (LASTDRIVE), as DOS does.
uint8_t SelectDrive(uint8_t drive);
// The current directory of a drive (0 = default, 1 = A), without drive and leading "\".
DosError GetCurrentDirectory(uint8_t drive, std::string& path);
// A path that names a drive ("A:\") also makes that drive current when the change succeeds.
DosError ChangeDirectory(const std::string& path);
DosError DiskFreeBytes(uint8_t drive, uint64_t& free_bytes);  // 0 = default, 1 = A

}  // namespace platform
