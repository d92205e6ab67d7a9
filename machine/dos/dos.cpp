/*
 * Acts as the DOS file system over host folders. Each drive letter maps to a host folder (its
 * root), and each drive keeps a current directory, stored as host names below that root. Resolve
 * turns a DOS path into a Location. It looks up each component in the cached folder listings
 * (folders_), which carry both the host name and the DOS name of each entry. The current
 * directory, drive selection and free-space queries build on Resolve and on DriveHolding. A name
 * on an unmapped drive raises interrupt 24h through the bus, the same way an empty drive does.
 */
#include "machine/dos/dos.h"

#include <sys/statvfs.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>

#include "machine/dos/dos_names.h"
#include "machine/dos/host_attributes.h"
#include "machine/machine.h"
#include "platform/registers.h"

namespace machine::dos {

using platform::DosError;

namespace {

constexpr uint8_t kCriticalErrorInterrupt = 0x24;
constexpr uint16_t kDriveNotReadyCode = 0x02;  // the error code DI carries into interrupt 24h

// A host folder without trailing "/", "" for the root; symbolic links resolved when the
// folder exists, so that the start folder can be found inside it.
std::string NormalFolder(const std::string& folder) {
    // weakly_canonical resolves links in the part of the path that exists. If it fails, the path
    // is only made absolute and normalized, with no links resolved.
    std::error_code error;
    std::filesystem::path path = std::filesystem::weakly_canonical(folder, error);
    if (error) path = std::filesystem::absolute(folder).lexically_normal();
    std::string text = path.string();
    while (!text.empty() && text.back() == '/') text.pop_back();
    return text;
}

// The appended "/" flushes the last part. Empty parts are skipped, so "//a//b/" gives {"a", "b"}
// and "" gives nothing.
std::vector<std::string> SplitHost(const std::string& path) {
    std::vector<std::string> parts;
    std::string part;
    for (char c : path + "/") {
        if (c != '/') {
            part.push_back(c);
        } else if (!part.empty()) {
            parts.push_back(part);
            part.clear();
        }
    }
    return parts;
}

bool IsSeparator(char c) { return c == '\\' || c == '/'; }

std::string JoinHost(const std::string& root, const std::vector<std::string>& parts,
                     std::size_t count) {
    std::string path = root;
    for (std::size_t i = 0; i < count; ++i) path += "/" + parts[i];
    // Root "" stands for the host root. With parts it gives "/a/b", and with no parts it gives
    // "/".
    return path.empty() ? "/" : path;
}

}  // namespace

std::string Dos::Location::HostPath() const { return JoinHost(root, parts, parts.size()); }

// With no parts, the parent is the drive's root itself.
std::string Dos::Location::ParentPath() const {
    return JoinHost(root, parts, parts.empty() ? 0 : parts.size() - 1);
}

// The drive whose root has the most matching leading parts wins. For C = /home/u and D =
// /home/u/data, the parts home, u, data, x match D, and below becomes {x}. When two roots tie, the
// lower letter wins, because only a strictly deeper root replaces the one already found. Root ""
// has no parts, so it holds every path.
std::optional<Dos::DriveMatch> Dos::DriveHolding(const std::vector<std::string>& host_parts) const {
    std::optional<uint8_t> best;
    std::size_t best_depth = 0;
    for (uint8_t drive = 0; drive < kDriveLetters; ++drive) {
        if (!drives_[drive]) continue;
        const std::vector<std::string> root_parts = SplitHost(drives_[drive]->root);
        if (root_parts.size() > host_parts.size()) continue;
        if (!std::equal(root_parts.begin(), root_parts.end(), host_parts.begin())) continue;
        if (!best || root_parts.size() > best_depth) {
            best = drive;
            best_depth = root_parts.size();
        }
    }
    if (!best) return std::nullopt;
    return DriveMatch{*best, {host_parts.begin() + static_cast<long>(best_depth), host_parts.end()}};
}

Dos::Dos(Machine& machine, const std::map<char, std::string>& drives,
         const std::string& start_folder, std::optional<uint32_t> free_kb)
    : machine_(machine), disk_space_(free_kb) {
    for (const auto& [letter, folder] : drives) {
        // Letters are taken in either case. Any other key is skipped.
        const char upper = static_cast<char>(UpperAscii(std::string(1, letter))[0]);
        if (upper < 'A' || upper > 'Z') continue;
        drives_[upper - 'A'] = Drive{NormalFolder(folder), {}};
    }
    std::string start = start_folder;
    if (start.empty()) {
        std::error_code error;
        start = std::filesystem::current_path(error).string();
    }
    const std::vector<std::string> start_parts = SplitHost(NormalFolder(start));

    // The drive whose folder holds the start folder most closely becomes current.
    if (const std::optional<DriveMatch> match = DriveHolding(start_parts)) {
        current_drive_ = match->drive;
        drives_[match->drive]->current = match->below;
    } else if (!drives_[2]) {
        for (uint8_t drive = 0; drive < kDriveLetters; ++drive) {
            if (drives_[drive]) {
                current_drive_ = drive;
                break;
            }
        }
    }
}

Dos::~Dos() {
    // Closes the host descriptors of the handles the program left open and those of the memory
    // files.
    for (const auto& [handle, descriptor] : files_) close(descriptor);
    for (const auto& [name, file] : memory_files_) close(file.descriptor);
}

DosError Dos::CriticalError(uint8_t drive) {
    platform::Registers registers;
    registers.ax = drive;  // AH = 0: a disk error while reading, in the system area
    registers.di = kDriveNotReadyCode;
    // Goes through the bus, so a handler the program installed is called. Its answer is not read.
    machine_.bus.CallInterrupt(kCriticalErrorInterrupt, registers);
    // Whatever the handler answers (ignore, retry, abort, fail), an empty drive stays empty.
    return DosError::kDriveNotReady;
}

const FolderEntry* Dos::Lookup(const std::string& folder, const std::string& component,
                               int& error) {
    const FolderListing* listing = folders_.Get(folder, error);
    if (listing == nullptr) return nullptr;
    if (const FolderEntry* entry = listing->Find(component)) return entry;
    // The folder may have changed within the time stamp's resolution: look once more.
    listing = folders_.Get(folder, error, true);
    return listing == nullptr ? nullptr : listing->Find(component);
}

std::string Dos::DosNameOf(const std::string& folder, const std::string& host_name) {
    int error = 0;
    const FolderEntry* entry = Lookup(folder, host_name, error);
    // Lookup may match the name in other ways as well, so only an entry whose host name is exactly
    // this one supplies its DOS name. Any other name is shown in upper case.
    return entry != nullptr && entry->host_name == host_name ? entry->dos_name
                                                             : UpperAscii(host_name);
}

// Produces a host location for a DOS path, along with whether it exists. A leading "/" names an
// absolute host path with no drive, while a drive letter or the current drive starts from that
// drive's root. Example: with C at /home/u and the current directory {"work"}, the path
// "..\DATA.TXT" pops "work" and then looks up DATA.TXT in /home/u.
DosError Dos::Resolve(const std::string& name, Last last, Location& location) {
    location = Location{};
    std::string rest = name;
    if (!rest.empty() && rest[0] == '/') {
        location.root = "";
    } else {
        uint8_t drive = current_drive_;
        if (rest.size() >= 2 && rest[1] == ':') {
            const char letter = UpperAscii(rest.substr(0, 1))[0];
            if (letter < 'A' || letter > 'Z') return DosError::kInvalidDrive;
            drive = static_cast<uint8_t>(letter - 'A');
            rest.erase(0, 2);
        }
        if (!drives_[drive]) return CriticalError(drive);
        location.drive = drive;
        location.root = drives_[drive]->root;
        // A path that starts with a separator begins at the drive's root, and any other path
        // begins at its current directory.
        if (rest.empty() || !IsSeparator(rest[0])) location.parts = drives_[drive]->current;
    }

    // Each component without the catalogue's padding, and as written: a host name with
    // blanks in it ("My Pictures" on a command line) is found as it stands.
    std::vector<std::string> components, as_written;
    std::string component;
    // The appended "\" flushes the final component. Empty components are dropped, so "A\\B"
    // resolves like "A\B".
    for (char c : rest + "\\") {
        if (!IsSeparator(c)) {
            component.push_back(c);
            continue;
        }
        const std::string stripped = StripPadding(component);
        if (!stripped.empty()) {
            components.push_back(stripped);
            as_written.push_back(component);
        }
        component.clear();
    }
    // A search such as "C:" or "\" has no name part to match, so it finds nothing.
    if (components.empty() && last == Last::kPattern) return DosError::kNoMoreFiles;

    location.exists = true;  // a drive's directory exists until a part says otherwise
    for (std::size_t i = 0; i < components.size(); ++i) {
        const bool final = i + 1 == components.size();
        const std::string& part = components[i];
        if (final) location.written = part;
        // A pattern's final part is kept as written, for the search to match later. It is never
        // looked up.
        if (final && last == Last::kPattern) {
            location.parts.push_back(part);
            location.exists = false;
            break;
        }
        if (part == ".") continue;
        if (part == "..") {
            if (location.parts.empty()) return DosError::kPathNotFound;  // above the drive's folder
            location.parts.pop_back();
            continue;
        }
        int error = 0;
        const FolderEntry* entry = nullptr;
        // The unstripped form is tried first, and only when it differs, so that a host name with
        // blanks is found. An error from that lookup skips the second one.
        if (as_written[i] != part) entry = Lookup(location.HostPath(), as_written[i], error);
        if (entry == nullptr && error == 0) entry = Lookup(location.HostPath(), part, error);
        if (error != 0) return DosErrorOf(error, DosError::kPathNotFound);
        if (entry != nullptr) {
            location.parts.push_back(entry->host_name);
        } else if (final) {
            // A missing final part gets a new host name and is marked as not existing. A missing
            // middle part fails the whole path.
            location.parts.push_back(NewHostName(part));
            location.exists = false;
        } else {
            return DosError::kPathNotFound;
        }
    }
    if (!location.exists && last == Last::kMustExist) return DosError::kFileNotFound;
    return DosError::kNone;
}

DosError Dos::HostPath(const std::string& name, std::string& host_path) {
    Location location;
    const DosError error = Resolve(name, Last::kMayBeNew, location);
    if (error == DosError::kNone) host_path = location.HostPath();
    return error;
}

uint8_t Dos::SelectDrive(uint8_t drive) {
    if (drive < kDriveLetters) current_drive_ = drive;
    // An out-of-range drive is ignored. The answer is kDriveLetters whatever was asked.
    return kDriveLetters;
}

DosError Dos::GetCurrentDirectory(uint8_t drive, std::string& path) {
    // Drive 0 means the current drive, and 1 means A. An index past the last letter is an invalid
    // drive.
    const uint8_t index = drive == 0 ? current_drive_ : static_cast<uint8_t>(drive - 1);
    if (index >= kDriveLetters) return DosError::kInvalidDrive;
    if (!drives_[index]) return CriticalError(index);
    path.clear();
    std::string folder = drives_[index]->root;
    for (const std::string& part : drives_[index]->current) {
        // The path has no drive or leading "\". Each part is translated to its DOS name inside its
        // own parent folder.
        if (!path.empty()) path += "\\";
        path += DosNameOf(folder.empty() ? "/" : folder, part);
        folder += "/" + part;
    }
    return DosError::kNone;
}

DosError Dos::ChangeDirectory(const std::string& path) {
    if (path.empty()) return DosError::kPathNotFound;
    Location location;
    DosError error = Resolve(path, Last::kMustExist, location);
    // A directory that is missing is reported as a path that is not found, not as a file that is
    // not found.
    if (error == DosError::kFileNotFound) error = DosError::kPathNotFound;
    if (error != DosError::kNone) return error;
    struct stat info {};
    if (stat(location.HostPath().c_str(), &info) != 0 || !S_ISDIR(info.st_mode)) {
        return DosError::kPathNotFound;
    }
    if (!location.drive) {
        // An absolute host path: allowed when it lies inside a mapped folder.
        const std::optional<DriveMatch> match = DriveHolding(location.parts);
        if (!match) return DosError::kPathNotFound;
        location.drive = match->drive;
        location.parts = match->below;
    }
    drives_[*location.drive]->current = location.parts;
    // Only a path with a drive letter also makes that drive current. Otherwise only that drive's
    // directory changes.
    if (path.size() >= 2 && path[1] == ':') current_drive_ = *location.drive;
    return DosError::kNone;
}

DosError Dos::DiskFreeBytes(uint8_t drive, uint64_t& free_bytes) {
    const uint8_t index = drive == 0 ? current_drive_ : static_cast<uint8_t>(drive - 1);
    if (index >= kDriveLetters) return DosError::kInvalidDrive;
    if (!drives_[index]) return CriticalError(index);
    struct statvfs info {};
    const std::string root = drives_[index]->root.empty() ? "/" : drives_[index]->root;
    if (statvfs(root.c_str(), &info) != 0) return DosErrorOf(errno, DosError::kInvalidDrive);
    // f_bavail counts blocks available to unprivileged users, in units of f_frsize. The result is
    // then capped by the configured DiskSpace limit.
    free_bytes = disk_space_.Free(static_cast<uint64_t>(info.f_bavail) * info.f_frsize);
    return DosError::kNone;
}

}  // namespace machine::dos
