#pragma once
// A small disk in front of the host's: when the machine is set up with a free-space figure,
// every drive reports at most that much free, and what the program's writes add to files uses
// it up (the drives share it, as one small disk would). Erasing or truncating a file gives its
// bytes back. A write that would need more than is left writes what fits and fails with "disk
// full", as a full disk does.

#include <cstdint>
#include <optional>

namespace machine::dos {

class DiskSpace {
public:
    explicit DiskSpace(std::optional<uint32_t> free_kb) {
        if (free_kb) free_bytes_ = int64_t{*free_kb} * 1024;
    }

    bool Limited() const { return free_bytes_.has_value(); }
    // The free space to report, given what the host's file system has free.
    uint64_t Free(uint64_t host_free) const;
    // How many of `count` bytes written at `position` of a file of `size` bytes still fit.
    uint32_t Fitting(uint64_t position, uint64_t size, uint32_t count) const;
    // A file grew by `bytes`, or shrank by them (erased, truncated).
    void Grew(uint64_t bytes) { Change(-static_cast<int64_t>(bytes)); }
    void Shrank(uint64_t bytes) { Change(static_cast<int64_t>(bytes)); }

private:
    void Change(int64_t bytes) {
        if (free_bytes_) *free_bytes_ += bytes;
    }

    std::optional<int64_t> free_bytes_;  // unset: the host's free space, unlimited
};

}  // namespace machine::dos
