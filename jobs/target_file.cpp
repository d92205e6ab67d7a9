/*
 * Collects output bytes in the shared OutputBuffer and writes them to a DOS file in blocks,
 * keeping flushed_ (bytes already in the file) and count_ (bytes still gathered) so that Size() is
 * their sum. Patch rewrites earlier bytes in place, then returns the file position to the end.
 * Finish must run for the file to stay: until it succeeds, kept_ is false, and the destructor
 * erases the file.
 */
#include "jobs/target_file.h"

#include <algorithm>

#include "pcx/codec_buffers.h"
#include "platform/failure.h"

TargetFile::TargetFile(const std::string& file_name, Gathering gathering) : name_(file_name), gathering_(gathering) {
    // A failed create throws before open_ is set, so nothing later tries to close a handle that
    // was never opened.
    platform::CheckDos(platform::CreateFile(name_, 0, handle_), "Creating " + name_);
    open_ = true;
}

TargetFile::~TargetFile() {
    // Runs when the object goes away without a successful Finish or an Erase, for example when an
    // exception unwinds the job.
    if (!kept_) Erase();
}

void TargetFile::Append(std::span<const uint8_t> bytes) {
    const auto length = static_cast<uint32_t>(bytes.size());
    // The gathered bytes go to the file first, so direct writes and buffered bytes keep their
    // order in the file.
    if (count_ + length >= OutputBufferSize) FlushOutput();
    if (length >= OutputBufferSize) {
        Write(bytes.data(), length);  // larger than the buffer: straight to the file
        flushed_ += length;
        return;
    }
    std::copy(bytes.begin(), bytes.end(), OutputBuffer.bytes + count_);
    count_ += length;
    // The test uses the length again after it was added: a 10-byte piece that leaves count_ within
    // 10 bytes of OutputBufferSize flushes at once.
    if (gathering_ == Gathering::kFlushAfter && count_ + length >= OutputBufferSize) FlushOutput();
}

void TargetFile::Patch(uint32_t offset, std::span<const uint8_t> bytes) {
    // The flush puts every gathered byte in the file, so the patched range and flushed_ both
    // describe the bytes actually there.
    FlushOutput();
    Seek(offset);
    Write(bytes.data(), static_cast<uint32_t>(bytes.size()));
    // Moves back to the end so the next Write appends there; offset is assumed to be below
    // flushed_.
    Seek(flushed_);
}

void TargetFile::FlushOutput() {
    if (count_ == 0) return;
    Write(OutputBuffer.bytes, count_);
    flushed_ += count_;
    count_ = 0;
}

void TargetFile::Finish() {
    FlushOutput();
    // open_ is cleared before the check throws, so the destructor's Erase never closes the handle
    // a second time. kept_ is set only after a successful close, so a failed close still leads to
    // the file being erased.
    const platform::DosError error = platform::CloseFile(handle_);
    open_ = false;
    platform::CheckDos(error, "Closing " + name_);
    kept_ = true;
}

void TargetFile::Erase() {
    Close();
    platform::EraseFile(name_);
    // Stops the destructor from running Erase again.
    kept_ = true;  // nothing left to erase
}

void TargetFile::Write(const uint8_t* bytes, uint32_t length) {
    uint32_t written = 0;
    // The short-write check below reuses this message, so both failures name the file the same
    // way.
    const std::string what = "Writing " + name_;
    platform::CheckDos(platform::WriteFile(handle_, bytes, length, written), what);
    // DOS reports a full disk as a short write.
    if (written != length) throw platform::DosFailure(platform::DosError::kDiskFull, what);
}

void TargetFile::Seek(uint32_t offset) {
    uint32_t position = 0;
    // The offset is measured from the start of the file. The position the call reports back is not
    // used.
    platform::CheckDos(platform::SeekFile(handle_, static_cast<int32_t>(offset), platform::SeekOrigin::kStart, position),
                       "Writing " + name_);
}

void TargetFile::Close() {
    // Any close error is ignored here, because this path only runs while the file is being erased.
    if (open_) platform::CloseFile(handle_);
    open_ = false;
}
