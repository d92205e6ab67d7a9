#include "catalogue/file_catalogue.h"

#include <new>

#include "platform/memory.h"

FileCatalogueRecord FileCatalogue;

void AllocateCatalogue() {
    platform::FarAddress block;
    const uint32_t bytes = uint32_t{kCatalogueCapacity} * sizeof(FileEntry);
    // Start-up has checked the free heap before it allocates; running out here is a bug.
    if (!platform::HeapAllocate(bytes, block)) throw std::bad_alloc();
    FileCatalogue.Entries = new (platform::ConventionalPointer(block, bytes)) FileEntry[kCatalogueCapacity];
    FileCatalogue.Count = 0;
}

std::string EntryFileName(const FileEntry& entry) {
    std::string name = entry.Name.str();
    std::erase(name, ' ');
    return name;
}
