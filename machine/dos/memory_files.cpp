// Files that exist only in the machine's memory, placed in the current directory: a fuzz
// target hands each input to the program this way, without writing a host file. The bytes
// live in an anonymous host memory file; every open reopens it, so that each DOS handle has
// its own position and the ordinary read, seek, size and close calls serve it unchanged.

#include <fcntl.h>
#include <sys/mman.h>
#include <unistd.h>

#include "machine/dos/dos.h"
#include "machine/dos/dos_names.h"

namespace machine::dos {

using platform::DosError;
using platform::FileHandle;

namespace {

// 1 January 1980, 00:00: the earliest DOS date, in packed form.
constexpr uint16_t kPackedDate1980 = (1 << 5) | 1;

bool WriteAll(int descriptor, const uint8_t* bytes, std::size_t size) {
    while (size > 0) {
        const ssize_t written = write(descriptor, bytes, size);
        if (written <= 0) return false;
        bytes += written;
        size -= static_cast<std::size_t>(written);
    }
    return true;
}

}  // namespace

bool Dos::PlaceMemoryFile(const std::string& name, const uint8_t* bytes, std::size_t size) {
    const std::string dos_name = UpperAscii(name);
    if (!IsShortName(dos_name) || size > 0xFFFFFFFFu) return false;
    RemoveMemoryFile(dos_name);
    const int descriptor = memfd_create(dos_name.c_str(), MFD_CLOEXEC);
    if (descriptor < 0) return false;
    if (!WriteAll(descriptor, bytes, size)) {
        close(descriptor);
        return false;
    }
    const Drive& drive = *drives_[current_drive_];
    memory_files_[dos_name] = MemoryFile{descriptor, current_drive_, drive.current,
                                         static_cast<uint32_t>(size)};
    return true;
}

void Dos::RemoveMemoryFile(const std::string& name) {
    const auto found = memory_files_.find(UpperAscii(name));
    if (found == memory_files_.end()) return;
    close(found->second.descriptor);
    memory_files_.erase(found);
}

const Dos::MemoryFile* Dos::MemoryFileAt(const std::string& name) const {
    if (memory_files_.empty() || name.find_first_of("\\/:") != std::string::npos) return nullptr;
    const auto found = memory_files_.find(UpperAscii(name));
    if (found == memory_files_.end()) return nullptr;
    const MemoryFile& file = found->second;
    const bool here = file.drive == current_drive_ && drives_[current_drive_] &&
                      drives_[current_drive_]->current == file.folder;
    return here ? &file : nullptr;
}

DosError Dos::OpenMemoryFile(const MemoryFile& file, platform::OpenMode mode, FileHandle& handle) {
    if (mode != platform::OpenMode::kRead) return DosError::kAccessDenied;
    FileHandle free_handle = kFirstFileHandle;
    while (free_handle < kHandleLimit && files_.count(free_handle) != 0) ++free_handle;
    if (free_handle == kHandleLimit) return DosError::kTooManyOpenFiles;
    const std::string path = "/proc/self/fd/" + std::to_string(file.descriptor);
    const int descriptor = open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (descriptor < 0) return DosError::kFileNotFound;
    files_[free_handle] = descriptor;
    handle = free_handle;
    return DosError::kNone;
}

// Plain files come whatever the attribute filter asks for beyond them, as on DOS.
void Dos::FindMemoryFiles(const std::string& pattern,
                          std::vector<platform::FindRecord>& results) const {
    for (const auto& [name, file] : memory_files_) {
        if (MemoryFileAt(name) != &file || !MatchesPattern(pattern, name)) continue;
        platform::FindRecord record;
        record.name = name;
        record.attributes = platform::kAttrArchive;
        record.size = file.size;
        record.date = kPackedDate1980;
        record.time = 0;
        results.push_back(record);
    }
}

}  // namespace machine::dos
