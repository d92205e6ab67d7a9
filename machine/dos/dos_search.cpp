// Directory searches: find first and find next over a host folder, with DOS names, the DOS
// attribute filter and packed dates. A search takes its matches when it starts and hands
// them out in directory order, "." and ".." first below a drive's folder.

#include <sys/stat.h>

#include "machine/dos/dos.h"
#include "machine/dos/dos_names.h"
#include "machine/dos/host_attributes.h"

namespace machine::dos {

using platform::DosError;
using platform::FindRecord;

namespace {

constexpr std::size_t kOpenSearches = 64;  // abandoned searches beyond this are forgotten
constexpr uint8_t kFilteredAttributes =
    platform::kAttrHidden | platform::kAttrSystem | platform::kAttrDirectory;

bool HasWildcards(const std::string& text) { return text.find_first_of("*?") != std::string::npos; }

// Fills `record` from the host entry; false for entries DOS cannot show (devices, FIFOs,
// dangling links) or that the requested attributes leave out.
bool Describe(const std::string& path, const std::string& host_name, const std::string& dos_name,
              uint8_t wanted, FindRecord& record) {
    struct stat info {};
    if (stat(path.c_str(), &info) != 0) return false;
    if (!S_ISDIR(info.st_mode) && !S_ISREG(info.st_mode)) return false;
    record.attributes = AttributesOf(info, path, host_name);
    // Hidden, system and directory entries only come when asked for; the others always.
    if ((record.attributes & kFilteredAttributes & ~wanted) != 0) return false;
    PackedDateTime(info.st_mtime, record.date, record.time);
    record.size = S_ISDIR(info.st_mode) ? 0
                  : info.st_size > 0xFFFFFFFF ? 0xFFFFFFFFu
                                              : static_cast<uint32_t>(info.st_size);
    record.name = dos_name;
    return true;
}

}  // namespace

DosError Dos::FindFirst(const std::string& pattern, uint8_t attributes, FindRecord& record) {
    Location location;
    DosError error = Resolve(pattern, Last::kPattern, location);
    if (error == DosError::kFileNotFound) error = DosError::kPathNotFound;
    if (error != DosError::kNone) return error;
    const std::string wanted = UpperDos(location.parts.back());
    const std::string folder = location.ParentPath();

    Search search;
    FindRecord found;
    const std::string prefix = folder == "/" ? "" : folder;
    const bool below_drive = location.drive ? location.parts.size() > 1 : folder != "/";
    if (below_drive) {
        for (const auto& [name, path] : {std::pair{".", folder}, std::pair{"..", prefix + "/.."}}) {
            if (MatchesPattern(wanted, name) && Describe(path, name, name, attributes, found)) {
                search.results.push_back(found);
            }
        }
    }
    int host_error = 0;
    const FolderListing* listing = folders_.Get(folder, host_error, true);
    if (listing == nullptr) return DosErrorOf(host_error, DosError::kPathNotFound);
    const bool here = pattern.find_first_of("\\/:") == std::string::npos;
    for (const FolderEntry& entry : listing->entries) {
        if (here && MemoryFileAt(entry.dos_name) != nullptr) continue;  // hidden by the memory file
        const bool matches = HasWildcards(wanted) ? MatchesPattern(wanted, entry.dos_name)
                                                  : listing->Find(wanted) == &entry;
        if (matches && Describe(prefix + "/" + entry.host_name, entry.host_name, entry.dos_name,
                                attributes, found)) {
            search.results.push_back(found);
        }
    }
    if (here) FindMemoryFiles(wanted, search.results);
    if (search.results.empty()) return DosError::kNoMoreFiles;

    if (searches_.size() >= kOpenSearches) searches_.erase(searches_.begin());
    const uint32_t id = next_search_++;
    if (next_search_ == 0) next_search_ = 1;
    searches_[id] = std::move(search);
    record.search = id;
    return FindNext(record);
}

DosError Dos::FindNext(FindRecord& record) {
    const auto found = searches_.find(record.search);
    if (found == searches_.end()) return DosError::kNoMoreFiles;
    Search& search = found->second;
    if (search.next == search.results.size()) {
        searches_.erase(found);
        return DosError::kNoMoreFiles;
    }
    const uint32_t id = record.search;
    record = search.results[search.next++];
    record.search = id;
    return DosError::kNone;
}

}  // namespace machine::dos
