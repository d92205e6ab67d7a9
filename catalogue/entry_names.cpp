/*
 * Pads names so that a plain byte comparison sorts them by base name, then by extension. Blanks
 * fill the gap before the dot, and a blank (32) sorts below any letter or digit. SortEntries
 * orders a range of the shared catalogue with a recursive quicksort on these padded names.
 */
#include "catalogue/entry_names.h"

#include <algorithm>
#include <utility>

#include "catalogue/file_catalogue.h"

namespace {

constexpr std::size_t kPaddedLength = 12;
constexpr std::size_t kNameField = 24;

// Example: "A.PCX" (5 characters) gets 7 blanks before its dot, giving "A", 7 blanks and ".PCX",
// 12 characters in all; names of 12 or more characters are unchanged.
std::string PadBeforeDot(std::string name) {
    const std::size_t dot = name.find('.');
    if (name.size() < kPaddedLength) {
        name.insert(dot == std::string::npos ? name.size() : dot, kPaddedLength - name.size(), ' ');
    }
    return name;
}

// Negative, zero or positive as a sorts before, with or after b.
int CompareNames(const EntryName& a, const EntryName& b) {
    const int common = std::min(a.length, b.length);
    for (int i = 0; i < common; ++i) {
        const auto x = static_cast<uint8_t>(a.text[i]);
        const auto y = static_cast<uint8_t>(b.text[i]);
        if (x != y) return x < y ? -1 : 1;
    }
    return a.length - b.length;
}

// Indices are signed here so that j may step below first without wrapping.
void Quicksort(int first, int last) {
    FileEntry* entries = FileCatalogue.Entries;
    int i = first;
    int j = last;
    // The pivot name is copied because the swaps below move the middle record.
    const EntryName pivot = entries[static_cast<uint16_t>(first + last) / 2].Name;
    do {
        while (CompareNames(entries[i].Name, pivot) < 0) ++i;
        while (CompareNames(entries[j].Name, pivot) > 0) --j;
        if (i <= j) {
            std::swap(entries[i], entries[j]);
            ++i;
            --j;
        }
    } while (i <= j);
    if (first < j) Quicksort(first, j);
    if (i < last) Quicksort(i, last);
}

}  // namespace

std::string FormatEntryName(const std::string& name, uint8_t mode) {
    std::string formatted = name;
    if (mode == kDirectoryNameMode && name == "..") {
        formatted = ".." + std::string(10, ' ');
    } else if (mode == kDirectoryNameMode && name.size() < kPaddedLength &&
               name.find('.') == std::string::npos) {
        formatted = name + std::string(11, ' ');
    } else {
        formatted = PadBeforeDot(name);
    }
    // Cut to the 24 characters an EntryName can hold.
    return formatted.substr(0, kNameField);
}

void SortEntries(uint16_t first, uint16_t last) {
    if (first < last) Quicksort(first, last);
}
