// File handles over host files, and the operations on named files: rename, erase, attributes.

#include <fcntl.h>
#include <stdio.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "machine/dos/dos.h"
#include "machine/dos/dos_names.h"
#include "machine/dos/host_attributes.h"

namespace machine::dos {

using platform::DosError;
using platform::FileHandle;

namespace {

// The owner, group and others write bits. Clearing all three is how a file is made read-only here,
// both in Create and in SetFileAttributes.
constexpr mode_t kWriteBits = S_IWUSR | S_IWGRP | S_IWOTH;

// A name the program may create: an 8.3 name without wildcards.
bool IsCreatableName(const std::string& name) { return IsShortName(name); }

// A read or write the handle was not opened for is "access denied", as DOS says.
DosError HandleError(int host_errno, DosError fault) {
    // EBADF means the descriptor exists but was not opened for this direction, such as a read on a
    // handle opened with O_WRONLY.
    if (host_errno == EBADF) return DosError::kAccessDenied;
    // EIO keeps the caller's own fault code (read fault or write fault) instead of whatever
    // DosErrorOf would map it to.
    if (host_errno == EIO) return fault;
    return DosErrorOf(host_errno, fault);
}

}  // namespace

// lstat makes a symbolic link count as 0 rather than as its target's size. Create and EraseFile
// hand this figure to DiskSpace as space given back.
uint64_t Dos::RegularFileSize(const std::string& path) {
    struct stat info {};
    if (lstat(path.c_str(), &info) != 0 || !S_ISREG(info.st_mode)) return 0;
    return static_cast<uint64_t>(info.st_size);
}

// -1 marks a handle that is not open, and every handle operation turns it into kInvalidHandle.
int Dos::HostFile(FileHandle handle) const {
    const auto found = files_.find(handle);
    return found == files_.end() ? -1 : found->second;
}

// Takes the lowest free handle from 5 to 19, so with fifteen files open the next open fails before
// the host is touched. Example: with handles 5 and 7 open, the loop stops at 6.
DosError Dos::OpenHost(const Location& location, int flags, int mode, FileHandle& handle) {
    FileHandle free_handle = kFirstFileHandle;
    while (free_handle < kHandleLimit && files_.count(free_handle) != 0) ++free_handle;
    if (free_handle == kHandleLimit) return DosError::kTooManyOpenFiles;

    const std::string path = location.HostPath();
    // Non-blocking, so that a FIFO met under a picture's name cannot hang the program.
    const int descriptor = open(path.c_str(), flags | O_CLOEXEC | O_NOCTTY | O_NONBLOCK,
                                static_cast<mode_t>(mode));
    // location.exists chooses the fallback: an existing entry that cannot be opened is access
    // denied, and a missing one is file not found, unless DosErrorOf maps errno to something more
    // specific.
    if (descriptor < 0) {
        const int error = errno;
        // O_NOFOLLOW reports a link as ELOOP, which DOS has no word for but "access denied".
        return DosErrorOf(error, location.exists ? DosError::kAccessDenied
                                                 : DosError::kFileNotFound);
    }
    // Only regular files become handles. A directory, FIFO or device that did open is closed again
    // and reported as access denied.
    struct stat info {};
    if (fstat(descriptor, &info) != 0 || !S_ISREG(info.st_mode)) {
        close(descriptor);
        return DosError::kAccessDenied;
    }
    // Blocking mode comes back once the entry is known to be a regular file, so later reads and
    // writes wait as usual.
    fcntl(descriptor, F_SETFL, fcntl(descriptor, F_GETFL) & ~O_NONBLOCK);
    files_[free_handle] = descriptor;
    handle = free_handle;
    // A creating open may have added an entry, so the parent folder's cached listing is dropped
    // and the next lookup reads it again.
    if (flags & O_CREAT) FolderChanged(location.ParentPath());
    return DosError::kNone;
}

DosError Dos::Create(const std::string& name, uint8_t attributes, bool only_new,
                     FileHandle& handle) {
    Location location;
    // kMayBeNew lets the last component be missing. In that case location.written holds it as the
    // program wrote it.
    DosError error = Resolve(name, Last::kMayBeNew, location);
    if (error != DosError::kNone) return error;
    // A new file needs a plain 8.3 name, so a long name or a wildcard fails as path not found
    // before anything is created on the host.
    if (!location.exists && !IsCreatableName(location.written)) return DosError::kPathNotFound;
    if (location.exists) {
        if (only_new) return DosError::kFileExists;
        // Replacing an existing entry is refused when the entry itself (checked with lstat) is a
        // directory or a read-only regular file.
        struct stat info {};
        if (lstat(location.HostPath().c_str(), &info) == 0 &&
            (S_ISDIR(info.st_mode) || (S_ISREG(info.st_mode) &&
                                       IsReadOnly(info, location.HostPath())))) {
            return DosError::kAccessDenied;
        }
    }
    // Never through a symbolic link; a new-only file is never one we did not make ourselves.
    const int flags = only_new ? O_RDWR | O_CREAT | O_EXCL | O_NOFOLLOW
                               : O_RDWR | O_CREAT | O_TRUNC | O_NOFOLLOW;
    // The old size is measured before O_TRUNC empties the file, and it is credited to the disk
    // only after the open succeeds, so a failed open leaves the account unchanged.
    const uint64_t truncated = location.exists ? RegularFileSize(location.HostPath()) : 0;
    // A new-only file starts with owner-only permissions 0600. An ordinary create asks for 0666,
    // which the host umask narrows.
    error = OpenHost(location, flags, only_new ? 0600 : 0666, handle);
    if (error != DosError::kNone) return error;
    disk_space_.Shrank(truncated);
    // Read-only is applied through the descriptor after the open, so this handle can still write
    // the file it just created.
    if (attributes & platform::kAttrReadOnly) {
        struct stat info {};
        if (fstat(files_[handle], &info) == 0) fchmod(files_[handle], info.st_mode & ~kWriteBits);
    }
    return DosError::kNone;
}

DosError Dos::CreateFile(const std::string& name, uint8_t attributes, FileHandle& handle) {
    return Create(name, attributes, false, handle);
}

DosError Dos::CreateNewFile(const std::string& name, uint8_t attributes, FileHandle& handle) {
    return Create(name, attributes, true, handle);
}

DosError Dos::OpenFile(const std::string& name, platform::OpenMode mode, FileHandle& handle) {
    // Memory files in the current directory are looked up first, which is how they hide a host
    // file of the same name.
    if (const MemoryFile* file = MemoryFileAt(name)) return OpenMemoryFile(*file, mode, handle);
    Location location;
    const DosError error = Resolve(name, Last::kMustExist, location);
    if (error != DosError::kNone) return error;
    int flags = O_RDONLY;
    // An open that may write is refused up front on a read-only regular file. A read-only open
    // goes straight to the host.
    if (mode != platform::OpenMode::kRead) {
        flags = mode == platform::OpenMode::kWrite ? O_WRONLY : O_RDWR;
        struct stat info {};
        if (stat(location.HostPath().c_str(), &info) == 0 && S_ISREG(info.st_mode) &&
            IsReadOnly(info, location.HostPath())) {
            return DosError::kAccessDenied;
        }
    }
    // The permission argument is 0 because these flags never include O_CREAT.
    return OpenHost(location, flags, 0, handle);
}

DosError Dos::ReadFile(FileHandle handle, void* buffer, uint32_t count, uint32_t& read) {
    read = 0;
    const int descriptor = HostFile(handle);
    if (descriptor < 0) return DosError::kInvalidHandle;
    auto* bytes = static_cast<uint8_t*>(buffer);
    // The loop runs because read may return fewer bytes than asked for. It stops early only at end
    // of file. Example: asking for 100 bytes with 60 left gives read = 60 and kNone.
    while (read < count) {
        const ssize_t got = ::read(descriptor, bytes + read, count - read);
        // A call interrupted by a signal is simply retried.
        if (got < 0 && errno == EINTR) continue;
        if (got < 0) return HandleError(errno, DosError::kReadFault);
        if (got == 0) break;  // end of file: DOS answers the shorter count without an error
        read += static_cast<uint32_t>(got);
    }
    return DosError::kNone;
}

DosError Dos::WriteFile(FileHandle handle, const void* buffer, uint32_t count,
                        uint32_t& written) {
    written = 0;
    const int descriptor = HostFile(handle);
    if (descriptor < 0) return DosError::kInvalidHandle;
    // Unlike DOS, a write of 0 bytes does not cut the file at the position: nothing the
    // program writes relies on that, and an empty flush must not lose data.
    uint32_t fitting = count;
    uint64_t end_before = 0;
    // With a free-space limit, the current position and the size before writing let DiskSpace
    // decide how many of the count bytes fit.
    if (disk_space_.Limited()) {
        struct stat info {};
        const off_t position = lseek(descriptor, 0, SEEK_CUR);
        if (fstat(descriptor, &info) != 0 || position < 0) return HandleError(errno, DosError::kWriteFault);
        end_before = static_cast<uint64_t>(info.st_size);
        fitting = disk_space_.Fitting(static_cast<uint64_t>(position), end_before, count);
    }
    const auto* bytes = static_cast<const uint8_t*>(buffer);
    DosError result = DosError::kNone;
    while (written < fitting) {
        const ssize_t put = ::write(descriptor, bytes + written, fitting - written);
        if (put < 0 && errno == EINTR) continue;
        if (put < 0) {
            result = HandleError(errno, DosError::kWriteFault);
            break;
        }
        written += static_cast<uint32_t>(put);
    }
    // The charge is the file's real growth after writing. Example: a 1000-byte file written 200
    // bytes at position 900 becomes 1100 bytes, so Grew(100) is called.
    if (disk_space_.Limited()) {
        struct stat info {};
        if (fstat(descriptor, &info) == 0 && static_cast<uint64_t>(info.st_size) > end_before) {
            disk_space_.Grew(static_cast<uint64_t>(info.st_size) - end_before);
        }
        // A short write under the limit with no host error is reported as disk full, while written
        // still tells how many bytes went out.
        if (result == DosError::kNone && written < count) result = DosError::kDiskFull;
    }
    return result;
}

DosError Dos::SeekFile(FileHandle handle, int32_t offset, platform::SeekOrigin origin,
                       uint32_t& position) {
    const int descriptor = HostFile(handle);
    if (descriptor < 0) return DosError::kInvalidHandle;
    // Any origin other than start or current is taken as the end of the file.
    const int whence = origin == platform::SeekOrigin::kStart     ? SEEK_SET
                       : origin == platform::SeekOrigin::kCurrent ? SEEK_CUR
                                                                  : SEEK_END;
    const off_t at = lseek(descriptor, offset, whence);
    if (at < 0) return DosError::kInvalidFunction;  // before the start of the file
    position = static_cast<uint32_t>(at);
    return DosError::kNone;
}

DosError Dos::FileSize(FileHandle handle, uint32_t& size) {
    const int descriptor = HostFile(handle);
    if (descriptor < 0) return DosError::kInvalidHandle;
    struct stat info {};
    if (fstat(descriptor, &info) != 0) return DosErrorOf(errno, DosError::kInvalidHandle);
    // Sizes beyond 32 bits are clamped to FFFFFFFFh because the size is reported in 32 bits.
    size = info.st_size > 0xFFFFFFFF ? 0xFFFFFFFFu : static_cast<uint32_t>(info.st_size);
    return DosError::kNone;
}

DosError Dos::CloseFile(FileHandle handle) {
    const auto found = files_.find(handle);
    if (found == files_.end()) return DosError::kInvalidHandle;
    const int result = close(found->second);
    // The handle is released even when close fails, so it can be given out again.
    files_.erase(found);
    return result == 0 || errno == EINTR ? DosError::kNone : DosErrorOf(errno, DosError::kWriteFault);
}

DosError Dos::RenameFile(const std::string& old_name, const std::string& new_name) {
    Location from, to;
    DosError error = Resolve(old_name, Last::kMustExist, from);
    if (error != DosError::kNone) return error;
    error = Resolve(new_name, Last::kMayBeNew, to);
    if (error != DosError::kNone) return error;
    // Crossing drives is refused only when both names lie on drives. An absolute host path on
    // either side is exempt.
    if (from.drive != to.drive && from.drive && to.drive) return DosError::kNotSameDevice;
    if (!IsCreatableName(to.written)) return DosError::kAccessDenied;
    const std::string from_path = from.HostPath();
    const std::string to_path = to.HostPath();
    // same_entry means the new name resolves to the very entry being renamed, as when renaming
    // cat.pcx to CAT.PCX.
    const bool same_entry = to.exists && from.ParentPath() == to.ParentPath() &&
                            from.parts.back() == to.parts.back();
    if (to.exists && !same_entry) return DosError::kAccessDenied;  // DOS never replaces a file
    // A change of case renames the entry onto itself; any other rename must not replace a
    // file that appeared meanwhile.
    const int result =
        same_entry ? rename(from_path.c_str(), (to.ParentPath() + "/" + NewHostName(to.written)).c_str())
                   : renameat2(AT_FDCWD, from_path.c_str(), AT_FDCWD, to_path.c_str(),
                               RENAME_NOREPLACE);
    // A host failure without a closer mapping is reported as file not found.
    if (result != 0) return DosErrorOf(errno, DosError::kFileNotFound);
    // Both folders' cached listings are dropped, because each may have changed; they may also be
    // the same folder.
    FolderChanged(from.ParentPath());
    FolderChanged(to.ParentPath());
    return DosError::kNone;
}

DosError Dos::EraseFile(const std::string& name) {
    Location location;
    const DosError error = Resolve(name, Last::kMustExist, location);
    if (error != DosError::kNone) return error;
    const std::string path = location.HostPath();
    struct stat info {};
    if (lstat(path.c_str(), &info) != 0) return DosErrorOf(errno, DosError::kFileNotFound);
    // Directories cannot be removed through this call.
    if (S_ISDIR(info.st_mode)) return DosError::kAccessDenied;
    if (S_ISREG(info.st_mode) && IsReadOnly(info, path)) return DosError::kAccessDenied;
    if (unlink(path.c_str()) != 0) return DosErrorOf(errno, DosError::kFileNotFound);
    // Space is credited only for a regular file that had a single link, because with more links
    // its data stays on the host.
    if (S_ISREG(info.st_mode) && info.st_nlink == 1) disk_space_.Shrank(static_cast<uint64_t>(info.st_size));
    FolderChanged(location.ParentPath());
    return DosError::kNone;
}

DosError Dos::GetFileAttributes(const std::string& name, uint8_t& attributes) {
    Location location;
    const DosError error = Resolve(name, Last::kMustExist, location);
    if (error != DosError::kNone) return error;
    struct stat info {};
    const std::string path = location.HostPath();
    if (stat(path.c_str(), &info) != 0) return DosErrorOf(errno, DosError::kFileNotFound);
    // The last host name goes along, or an empty one when the name resolves to a drive's root with
    // no parts below it.
    attributes = AttributesOf(info, path, location.parts.empty() ? "" : location.parts.back());
    return DosError::kNone;
}

DosError Dos::SetFileAttributes(const std::string& name, uint8_t attributes) {
    Location location;
    const DosError error = Resolve(name, Last::kMustExist, location);
    if (error != DosError::kNone) return error;
    // The directory and volume bits cannot be set by this call.
    if (attributes & (platform::kAttrDirectory | platform::kAttrVolume)) return DosError::kAccessDenied;
    struct stat info {};
    const std::string path = location.HostPath();
    if (stat(path.c_str(), &info) != 0) return DosErrorOf(errno, DosError::kFileNotFound);
    // A directory's attributes are accepted and discarded.
    if (S_ISDIR(info.st_mode)) return DosError::kNone;  // hidden, system, archive: not kept
    // Read-only is the owner's write permission; hidden, system and archive are not kept.
    const mode_t mode = (attributes & platform::kAttrReadOnly) ? info.st_mode & ~kWriteBits
                                                               : info.st_mode | S_IWUSR;
    // chmod runs only when the permission bits actually change. Clearing read-only adds back only
    // the owner's write bit. Example: 0444 becomes 0644.
    if ((mode & 07777) != (info.st_mode & 07777) && chmod(path.c_str(), mode & 07777) != 0) {
        return DosErrorOf(errno, DosError::kFileNotFound);
    }
    return DosError::kNone;
}

}  // namespace machine::dos
