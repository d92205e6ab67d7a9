/*
 * Keeps the lines of one picture either in an extended-memory block or in a temporary file, and
 * the flags in_block_, file_open_ and file_created_ decide which path every method takes. A view
 * calls AllocateBlock first and CreateFile only when that fails. It then stores lines in order
 * with StoreLine, closes with FinishWriting, and reads lines back through OpenForReading and
 * Fetch. Release or the destructor frees whichever store was used.
 */
#include "viewer/image_store.h"

#include "platform/failure.h"
#include "textui/global_settings.h"
#include "xms/xms.h"

// Every length is even, so it suits extended-memory moves. Width 639 gives 336 bytes in 4-bit
// modes ((640 / 2) & ~1 + 16), 640 in 8-bit modes, 1278 in 15- and 16-bit modes, and 1918 in
// 24-bit modes (1917 rounded up).
uint16_t StoredLineBytes(uint8_t mode_bits, uint16_t width) {
    switch (mode_bits) {
        case 4: return static_cast<uint16_t>((((width + 1) / 2) & ~1) + 16);
        case 8: return static_cast<uint16_t>((width + 1) & ~1);
        case 15:
        case 16: return static_cast<uint16_t>(2 * width);
        default: return static_cast<uint16_t>((3 * width + 1) & ~1);
    }
}

// A failed free is ignored here, unlike in Release.
ImageStore::~ImageStore() {
    CloseFile();
    if (file_created_) platform::EraseFile(file_name_);
    if (in_block_) XmsFree(handle_);
}

void ImageStore::Release() {
    CloseFile();
    if (file_created_) {
        platform::EraseFile(file_name_);
        file_created_ = false;
    }
    // The flag is cleared before the free, so the destructor does not free the handle a second
    // time.
    if (in_block_) {
        in_block_ = false;
        if (!XmsFree(handle_)) XmsFatal();
    }
}

bool ImageStore::AllocateBlock(uint32_t total_bytes) {
    if (!XmsPresent) return false;
    // The rounded-up size must be strictly below the largest free block: 300000 bytes is 293 KB,
    // so at least 294 KB must be free.
    if ((total_bytes + 1023) / 1024 >= XmsLargestFreeKb()) return false;
    if (!XmsAllocate(static_cast<uint16_t>(total_bytes / 1024 + 1), handle_)) return false;
    in_block_ = true;
    return true;
}

void ImageStore::CreateFile() { CreateFile(GlobalSettings.TempDir); }

void ImageStore::CreateFile(const std::string& directory) {
    file_name_ = directory + "VIZMOR.$$$";
    platform::DosError error = platform::CreateNewFile(file_name_, 0, file_);
    if (error == platform::DosError::kFileExists) {
        // A file left by an earlier run: remove it (a link is removed, never followed) and
        // make a new one of our own.
        platform::EraseFile(file_name_);
        error = platform::CreateNewFile(file_name_, 0, file_);
    }
    platform::CheckDos(error, "Creating the temporary file " + file_name_);
    file_created_ = true;
    file_open_ = true;
}

void ImageStore::FinishWriting() { CloseFile(); }

// The block path places line n at n x length. The file path ignores n and appends, so lines must
// arrive in order from 0.
void ImageStore::StoreLine(uint32_t n, platform::FarAddress line, const uint8_t* bytes, uint16_t length) {
    if (in_block_) {
        if (!ToXms(length, line, handle_, n * length)) XmsFatal();
        return;
    }
    uint32_t written = 0;
    platform::CheckDos(platform::WriteFile(file_, bytes, length, written),
                       "Writing the temporary file " + file_name_);
    // A short write means the disk filled up.
    if (written != length) throw platform::DosFailure(platform::DosError::kDiskFull, "Writing the temporary file " + file_name_);
}

void ImageStore::Fetch(uint32_t offset, platform::FarAddress destination, uint8_t* bytes, uint16_t length) {
    if (in_block_) {
        if (!FromXms(length, destination, handle_, offset)) XmsFatal();
        return;
    }
    uint32_t position = 0;
    uint32_t read = 0;
    const std::string what = "Reading the temporary file " + file_name_;
    // The file path seeks on every call, so lines can be fetched in any order.
    platform::CheckDos(platform::SeekFile(file_, static_cast<int32_t>(offset), platform::SeekOrigin::kStart, position), what);
    platform::CheckDos(platform::ReadFile(file_, bytes, length, read), what);
    if (read != length) throw platform::DosFailure(platform::DosError::kReadFault, what);
}

void ImageStore::OpenForReading() {
    // FinishWriting closed the file, so this reopens it read-only. A block, or a file already
    // open, needs nothing.
    if (in_block_ || file_open_) return;
    platform::CheckDos(platform::OpenFile(file_name_, platform::OpenMode::kRead, file_),
                       "Opening the temporary file " + file_name_);
    file_open_ = true;
}

void ImageStore::CloseFile() {
    if (!file_open_) return;
    platform::CloseFile(file_);
    file_open_ = false;
}
