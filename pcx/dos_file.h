#pragma once
// A DOS file opened for reading that closes itself on every way out, and the reads the codec
// makes through it.

#include <cstdint>
#include <string>

#include "platform/dos.h"

class DosReadFile {
public:
    DosReadFile() = default;
    ~DosReadFile() { Close(); }
    DosReadFile(const DosReadFile&) = delete;
    DosReadFile& operator=(const DosReadFile&) = delete;

    platform::DosError Open(const std::string& name);
    void Close();
    bool IsOpen() const { return open_; }
    platform::FileHandle Handle() const { return handle_; }

private:
    platform::FileHandle handle_ = 0;
    bool open_ = false;
};

// Opens `name` for reading; throws platform::DosFailure naming the file on an error.
void OpenOrThrow(DosReadFile& file, const std::string& name);
// Reads up to `count` bytes and answers how many arrived (fewer at the end of the file);
// throws platform::DosFailure on an error.
uint32_t ReadOrThrow(DosReadFile& file, void* buffer, uint32_t count, const std::string& what);
// Reads exactly `count` bytes; a file that ends sooner is a read fault.
void ReadAllOrThrow(DosReadFile& file, void* buffer, uint32_t count, const std::string& what);
uint32_t FileSizeOrThrow(DosReadFile& file, const std::string& what);
