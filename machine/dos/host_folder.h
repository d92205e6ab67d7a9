#pragma once
// A host folder as DOS sees it: its entries in directory order, each with the DOS name the
// program uses for it (the name itself in code page 437 and upper-cased when it is an 8.3
// name there, else an alias).

#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace machine::dos {

struct FolderEntry {
    std::string host_name;
    std::string dos_name;
};

struct FolderListing {
    std::vector<FolderEntry> entries;  // directory order, without "." and ".."

    // The entry a DOS name component means: the host name itself, else the entry whose DOS
    // name or host name equals it without regard to case; nullptr when there is none.
    const FolderEntry* Find(std::string_view component) const;
};

// Gives DOS names to host names. Aliases depend only on the set of names, not on the order
// the host lists them in: 8.3 names are taken first in byte order of the host names (so
// "A.PCX" keeps its name before "a.pcx"), then the others get NAME~N.EXT with the lowest free
// N, again in byte order.
void AssignDosNames(std::vector<FolderEntry>& entries);

// Reads a host folder; answers the errno of the failure, 0 on success.
int ReadFolder(const std::string& host_path, FolderListing& listing);

// Listings of recently used folders, re-read when a folder's modification time changes or a
// caller asks for a fresh copy (after a miss, or after the program changed the folder).
class FolderCache {
public:
    // nullptr with `error` set when the folder cannot be read.
    const FolderListing* Get(const std::string& host_path, int& error, bool fresh = false);
    void Forget(const std::string& host_path) { cache_.erase(host_path); }

private:
    struct Cached {
        long long modified_ns = 0;
        FolderListing listing;
    };
    std::map<std::string, Cached> cache_;
};

}  // namespace machine::dos
