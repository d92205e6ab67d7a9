#pragma once
// Where one loaded picture is kept while it is shown, or while the BMP writer turns its rows
// upside down: an extended-memory block when enough is free, otherwise the temporary file
// "VIZMOR.$$$" in the temporary directory. Line n lies at byte n x the line length. The store
// is released (block freed, file erased) when it goes away.

#include <cstdint>
#include <string>

#include "platform/dos.h"
#include "platform/memory.h"

// Bytes of one stored line for a picture `width` pixels wide shown in a mode of `mode_bits`.
uint16_t StoredLineBytes(uint8_t mode_bits, uint16_t width);

class ImageStore {
public:
    ImageStore() = default;
    ~ImageStore();
    ImageStore(const ImageStore&) = delete;
    ImageStore& operator=(const ImageStore&) = delete;

    // Takes a block for `total_bytes` when the driver has more than that free; false otherwise.
    bool AllocateBlock(uint32_t total_bytes);
    // Creates the temporary file in TempDir, or in `directory` ("" or ending in a backslash),
    // for writing (never opening a file that was there before: an old one is erased first).
    // Throws platform::DosFailure.
    void CreateFile();
    void CreateFile(const std::string& directory);
    // Closes the file after loading, keeping it for reading.
    void FinishWriting();

    bool InBlock() const { return in_block_; }
    uint16_t handle() const { return handle_; }
    const std::string& file_name() const { return file_name_; }

    // Appends line `n` (its bytes at `line`, conventional memory) to the store.
    void StoreLine(uint32_t n, platform::FarAddress line, const uint8_t* bytes, uint16_t length);
    // Reads `length` bytes at `offset` into conventional memory.
    void Fetch(uint32_t offset, platform::FarAddress destination, uint8_t* bytes, uint16_t length);

    // Opens the file store for reading (display), and closes it again.
    void OpenForReading();
    void CloseFile();

    // The clean-up of a view: frees the block (a failure ends the program through XmsFatal)
    // or erases the file. The destructor does the same quietly when a view is left by an
    // error instead.
    void Release();

private:
    bool in_block_ = false;
    uint16_t handle_ = 0;
    std::string file_name_;
    bool file_open_ = false;
    bool file_created_ = false;
    platform::FileHandle file_ = 0;
};
