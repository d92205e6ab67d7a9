/*
 * Lists host folders, names each entry as DOS sees it and keeps recent listings so that name
 * lookups need not reread folders. ReadFolder collects the entries and passes them to
 * AssignDosNames; FolderCache::Get checks the folder with stat, answers its cached listing while
 * the modification time is unchanged, else rereads it; Find then resolves one path component
 * against a listing.
 */
#include "machine/dos/host_folder.h"

#include <dirent.h>
#include <sys/stat.h>

#include <algorithm>
#include <cerrno>
#include <set>

#include "machine/dos/dos_names.h"

namespace machine::dos {

namespace {

// When a seventeenth folder is added, the whole cache is emptied, not just one entry.
constexpr std::size_t kCachedFolders = 16;

long long ModifiedNs(const struct stat& info) {
    return static_cast<long long>(info.st_mtim.tv_sec) * 1000000000LL + info.st_mtim.tv_nsec;
}

}  // namespace

// Three passes in order of precedence, so an exact host name wins over another entry that only
// matches by DOS name: the name as given, then DOS capitals, then ASCII capitals of host names.
const FolderEntry* FolderListing::Find(std::string_view component) const {
    for (const FolderEntry& entry : entries) {
        if (entry.host_name == component) return &entry;
    }
    const std::string wanted = UpperDos(component);
    for (const FolderEntry& entry : entries) {
        if (entry.dos_name == wanted) return &entry;
    }
    // A host name written in other capitals (a host path from the environment).
    const std::string host_wanted = UpperAscii(component);
    for (const FolderEntry& entry : entries) {
        if (UpperAscii(entry.host_name) == host_wanted) return &entry;
    }
    return nullptr;
}

// Works on sorted pointers so that the entries themselves keep directory order.
void AssignDosNames(std::vector<FolderEntry>& entries) {
    std::vector<FolderEntry*> by_name;
    for (FolderEntry& entry : entries) by_name.push_back(&entry);
    std::sort(by_name.begin(), by_name.end(),
              [](const FolderEntry* a, const FolderEntry* b) { return a->host_name < b->host_name; });

    std::set<std::string> taken;
    for (FolderEntry* entry : by_name) {
        entry->dos_name.clear();
        const std::optional<std::string> dos_name = DosFromHost(entry->host_name);
        // Names with no code page 437 form or no 8.3 shape wait for an alias; a second name equal
        // in capitals, such as a.pcx after A.PCX, also gets one.
        if (!dos_name || !IsShortName(*dos_name)) continue;
        const std::string upper = UpperDos(*dos_name);
        if (taken.insert(upper).second) entry->dos_name = upper;
    }
    for (FolderEntry* entry : by_name) {
        if (!entry->dos_name.empty()) continue;
        std::string base, extension;
        AliasStem(entry->host_name, base, extension);
        for (unsigned number = 1;; ++number) {
            std::string alias = MakeAlias(base, extension, number);
            // Aliases compete with the 8.3 names already taken, so a host file whose own name
            // equals an alias forces the next number.
            if (taken.insert(alias).second) {
                entry->dos_name = std::move(alias);
                break;
            }
        }
    }
}

int ReadFolder(const std::string& host_path, FolderListing& listing) {
    listing.entries.clear();
    DIR* folder = opendir(host_path.c_str());
    if (folder == nullptr) return errno;
    while (const dirent* item = readdir(folder)) {
        const std::string_view name = item->d_name;
        if (name == "." || name == "..") continue;
        listing.entries.push_back({std::string(name), {}});
    }
    closedir(folder);
    AssignDosNames(listing.entries);
    return 0;
}

const FolderListing* FolderCache::Get(const std::string& host_path, int& error, bool fresh) {
    struct stat info {};
    // A folder that is gone also leaves the cache.
    if (stat(host_path.c_str(), &info) != 0) {
        error = errno;
        cache_.erase(host_path);
        return nullptr;
    }
    if (!S_ISDIR(info.st_mode)) {
        error = ENOTDIR;
        return nullptr;
    }
    auto found = cache_.find(host_path);
    if (found != cache_.end() && !fresh && found->second.modified_ns == ModifiedNs(info)) {
        error = 0;
        return &found->second.listing;
    }
    if (found == cache_.end()) {
        if (cache_.size() >= kCachedFolders) cache_.clear();
        found = cache_.emplace(host_path, Cached{}).first;
    }
    found->second.modified_ns = ModifiedNs(info);
    error = ReadFolder(host_path, found->second.listing);
    if (error != 0) {
        cache_.erase(found);
        return nullptr;
    }
    return &found->second.listing;
}

}  // namespace machine::dos
