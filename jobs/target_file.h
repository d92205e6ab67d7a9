#pragma once
// The file a conversion writes, as the byte sink of its format code. Bytes are gathered in
// OutputBuffer and written in blocks of fewer than 45001 bytes; a patch flushes what is
// gathered and overwrites the bytes in the file. The target is erased when it goes away
// before Finish: after Esc (Erase) and when a failure unwinds the job.

#include <cstdint>
#include <span>
#include <string>

#include "jobs/byte_sink.h"
#include "platform/dos.h"

class TargetFile : public ByteSink {
public:
    // How a piece of output joins OutputBuffer. kFlushBefore: a piece that would fill the
    // buffer flushes it first. kFlushAfter: the piece goes in first, then the buffer is
    // flushed when a piece as long would no longer fit.
    enum class Gathering : uint8_t { kFlushBefore, kFlushAfter };

    // Creates `file_name` (an existing file is overwritten); throws platform::DosFailure.
    explicit TargetFile(const std::string& file_name, Gathering gathering = Gathering::kFlushBefore);
    ~TargetFile() override;
    TargetFile(const TargetFile&) = delete;
    TargetFile& operator=(const TargetFile&) = delete;

    using ByteSink::Append;
    void Append(std::span<const uint8_t> bytes) override;
    uint32_t Size() const override { return flushed_ + count_; }
    void Patch(uint32_t offset, std::span<const uint8_t> bytes) override;

    // Writes the gathered bytes to the file.
    void FlushOutput();
    // Flushes and closes the file, which stays.
    void Finish();
    // Closes and erases the file.
    void Erase();

    const std::string& name() const { return name_; }

private:
    void Write(const uint8_t* bytes, uint32_t length);
    void Seek(uint32_t offset);
    void Close();

    std::string name_;
    Gathering gathering_;
    platform::FileHandle handle_ = 0;
    bool open_ = false;
    bool kept_ = false;
    uint32_t flushed_ = 0;  // bytes already in the file
    uint32_t count_ = 0;    // bytes gathered in OutputBuffer
};
