// platform/dos.h on the machine: the file, search, drive and directory calls go to its DOS.

#include "machine/dos/dos.h"
#include "machine/machine.h"
#include "platform/dos.h"

namespace platform {

namespace {
// Looks up the working machine on every call, so each platform call reaches the DOS of whichever
// machine is working at that moment; that machine's dos must be set before any call here.
machine::dos::Dos& CurrentDos() { return *machine::WorkingMachine().dos; }
}  // namespace

// Every function below hands its arguments to the Dos method of the same name and answers its
// result unchanged, so handles, error codes and out parameters mean exactly what they mean in the
// Dos.
DosError CreateFile(const std::string& name, uint8_t attributes, FileHandle& handle) {
    return CurrentDos().CreateFile(name, attributes, handle);
}
DosError CreateNewFile(const std::string& name, uint8_t attributes, FileHandle& handle) {
    return CurrentDos().CreateNewFile(name, attributes, handle);
}
DosError OpenFile(const std::string& name, OpenMode mode, FileHandle& handle) {
    return CurrentDos().OpenFile(name, mode, handle);
}
DosError ReadFile(FileHandle handle, void* buffer, uint32_t count, uint32_t& read) {
    return CurrentDos().ReadFile(handle, buffer, count, read);
}
DosError WriteFile(FileHandle handle, const void* buffer, uint32_t count, uint32_t& written) {
    return CurrentDos().WriteFile(handle, buffer, count, written);
}
DosError SeekFile(FileHandle handle, int32_t offset, SeekOrigin origin, uint32_t& position) {
    return CurrentDos().SeekFile(handle, offset, origin, position);
}
DosError FileSize(FileHandle handle, uint32_t& size) { return CurrentDos().FileSize(handle, size); }
DosError CloseFile(FileHandle handle) { return CurrentDos().CloseFile(handle); }
DosError RenameFile(const std::string& old_name, const std::string& new_name) {
    return CurrentDos().RenameFile(old_name, new_name);
}
DosError EraseFile(const std::string& name) { return CurrentDos().EraseFile(name); }
DosError GetFileAttributes(const std::string& name, uint8_t& attributes) {
    return CurrentDos().GetFileAttributes(name, attributes);
}
DosError SetFileAttributes(const std::string& name, uint8_t attributes) {
    return CurrentDos().SetFileAttributes(name, attributes);
}

// Dos::FindFirst gathers all matches at once and then calls FindNext itself, so on success the
// record already holds the first match and its search field names the kept search for later
// FindNext calls.
DosError FindFirst(const std::string& pattern, uint8_t attributes, FindRecord& record) {
    return CurrentDos().FindFirst(pattern, attributes, record);
}
// Answers kNoMoreFiles both for an unknown search and after the last match, when the Dos also
// drops the search.
DosError FindNext(FindRecord& record) { return CurrentDos().FindNext(record); }

uint8_t CurrentDrive() { return CurrentDos().CurrentDrive(); }
uint8_t SelectDrive(uint8_t drive) { return CurrentDos().SelectDrive(drive); }
DosError GetCurrentDirectory(uint8_t drive, std::string& path) {
    return CurrentDos().GetCurrentDirectory(drive, path);
}
DosError ChangeDirectory(const std::string& path) { return CurrentDos().ChangeDirectory(path); }
DosError DiskFreeBytes(uint8_t drive, uint64_t& free_bytes) {
    return CurrentDos().DiskFreeBytes(drive, free_bytes);
}

}  // namespace platform
