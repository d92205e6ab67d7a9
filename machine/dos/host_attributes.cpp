/*
 * Gives DOS attribute bits and packed DOS dates and times from a host stat result, and host errno
 * values as DOS error codes, for the directory search to fill its find records.
 */
#include "machine/dos/host_attributes.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>

namespace machine::dos {

using platform::DosError;

// If the owner's write bit is off, the file is read-only for everyone; the owner with that bit on
// may write; for anyone else faccessat decides with the effective ids, and a failing call also
// counts as read-only.
bool IsReadOnly(const struct stat& info, const std::string& host_path) {
    if ((info.st_mode & S_IWUSR) == 0) return true;
    if (info.st_uid == geteuid()) return false;
    return faccessat(AT_FDCWD, host_path.c_str(), W_OK, AT_EACCESS) != 0;
}

uint8_t AttributesOf(const struct stat& info, const std::string& host_path,
                     const std::string& host_name) {
    uint8_t attributes = S_ISDIR(info.st_mode) ? platform::kAttrDirectory : platform::kAttrArchive;
    if (!S_ISDIR(info.st_mode) && IsReadOnly(info, host_path)) {
        attributes |= platform::kAttrReadOnly;
    }
    if (!host_name.empty() && host_name[0] == '.' && host_name != "." && host_name != "..") {
        attributes |= platform::kAttrHidden;
    }
    return attributes;
}

void PackedDateTime(std::time_t when, uint16_t& date, uint16_t& time) {
    std::tm local{};
    if (localtime_r(&when, &local) == nullptr || local.tm_year < 80) {
        date = (1 << 5) | 1;  // 1 January 1980, midnight: the earliest date DOS can store
        time = 0;
        return;
    }
    // Years past 2107 become 31 December 2107, 23:59:58, the seconds field holding 29.
    if (local.tm_year > 80 + 127) {
        date = static_cast<uint16_t>((127 << 9) | (12 << 5) | 31);
        time = static_cast<uint16_t>((23 << 11) | (59 << 5) | 29);
        return;
    }
    // Example: 15 March 1995, 14:30:45 gives date (15 << 9) | (3 << 5) | 15 = 7791 and time (14 <<
    // 11) | (30 << 5) | 22 = 29654.
    date = static_cast<uint16_t>(((local.tm_year - 80) << 9) | ((local.tm_mon + 1) << 5) |
                                 local.tm_mday);
    time = static_cast<uint16_t>((local.tm_hour << 11) | (local.tm_min << 5) |
                                 (std::min(local.tm_sec, 59) / 2));
}

// Only ENOENT depends on the caller: it answers `not_found`, so a missing entry can report file or
// path not found as the call needs.
DosError DosErrorOf(int host_errno, DosError not_found) {
    switch (host_errno) {
        case 0: return DosError::kNone;
        case ENOENT: return not_found;
        case ENOTDIR:
        case ENAMETOOLONG: return DosError::kPathNotFound;
        case EEXIST:
        case ENOTEMPTY: return DosError::kFileExists;
        case EMFILE:
        case ENFILE: return DosError::kTooManyOpenFiles;
        case ENOSPC:
        case EDQUOT: return DosError::kDiskFull;
        case EXDEV: return DosError::kNotSameDevice;
        case EBADF: return DosError::kInvalidHandle;
        case ENOMEM: return DosError::kInsufficientMemory;
        case EIO: return DosError::kReadFault;
        default: return DosError::kAccessDenied;  // EACCES, EPERM, EISDIR, ELOOP, EROFS, ...
    }
}

}  // namespace machine::dos
