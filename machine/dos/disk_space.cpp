#include "machine/dos/disk_space.h"

#include <algorithm>

namespace machine::dos {

uint64_t DiskSpace::Free(uint64_t host_free) const {
    if (!free_bytes_) return host_free;
    return std::min<uint64_t>(host_free, static_cast<uint64_t>(std::max<int64_t>(0, *free_bytes_)));
}

uint32_t DiskSpace::Fitting(uint64_t position, uint64_t size, uint32_t count) const {
    if (!free_bytes_) return count;
    // Bytes up to the file's end overwrite what is there; beyond it the file grows, and a
    // write past the end grows it by the gap as well.
    const int64_t room = *free_bytes_ + static_cast<int64_t>(size) - static_cast<int64_t>(position);
    return static_cast<uint32_t>(std::clamp<int64_t>(room, 0, count));
}

}  // namespace machine::dos
