/*
 * Places the catalogue's 1001 records on the program's heap and strips the list's padding from
 * entry names.
 */
#include "catalogue/file_catalogue.h"

#include <new>

#include "platform/memory.h"

FileCatalogueRecord FileCatalogue;

bool AllocateCatalogue() {
    platform::FarAddress block;
    const uint32_t bytes = uint32_t{kCatalogueCapacity} * sizeof(FileEntry);
    if (!platform::HeapAllocate(bytes, block)) return false;
    // Placement new constructs every record with its default values inside the heap block.
    FileCatalogue.Entries = new (platform::ConventionalPointer(block, bytes)) FileEntry[kCatalogueCapacity];
    FileCatalogue.Count = 0;
    return true;
}

std::string EntryFileName(const FileEntry& entry) {
    std::string name = entry.Name.str();
    std::erase(name, ' ');
    return name;
}
