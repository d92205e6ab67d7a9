/*
 * Wraps DOS file calls for the codec: DosReadFile tracks whether its handle is open, and the free
 * functions turn DOS errors into thrown failures.
 */
#include "pcx/dos_file.h"

#include "platform/failure.h"

platform::DosError DosReadFile::Open(const std::string& name) {
    // A file already open is closed first, so reopening leaves no handle behind; open_ becomes
    // true only when the open succeeds.
    Close();
    const platform::DosError error = platform::OpenFile(name, platform::OpenMode::kRead, handle_);
    open_ = error == platform::DosError::kNone;
    return error;
}

void DosReadFile::Close() {
    if (open_) platform::CloseFile(handle_);  // nothing was written: a failed close loses nothing
    open_ = false;
}

void OpenOrThrow(DosReadFile& file, const std::string& name) {
    platform::CheckDos(file.Open(name), "Opening " + name);
}

uint32_t ReadOrThrow(DosReadFile& file, void* buffer, uint32_t count, const std::string& what) {
    uint32_t read = 0;
    platform::CheckDos(platform::ReadFile(file.Handle(), buffer, count, read), what);
    return read;
}

void ReadAllOrThrow(DosReadFile& file, void* buffer, uint32_t count, const std::string& what) {
    // A short read is not a DOS error, so it is raised here as a read fault with the reason added
    // to `what`.
    if (ReadOrThrow(file, buffer, count, what) != count) {
        throw platform::DosFailure(platform::DosError::kReadFault, what + " (the file ends too soon)");
    }
}

uint32_t FileSizeOrThrow(DosReadFile& file, const std::string& what) {
    uint32_t size = 0;
    platform::CheckDos(platform::FileSize(file.Handle(), size), what);
    return size;
}
