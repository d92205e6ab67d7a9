#pragma once
// The catalogue: the current directory's subdirectories and picture files as fixed 43-byte
// records, directories first, each group sorted by name. The browser and every command that
// works on the current or the tagged files find them here by index.

#include <algorithm>
#include <cstdint>
#include <string>
#include <string_view>

// The kinds the scan lists, by the mask that finds them.
enum FileKind : uint8_t {
    kDirectoryKind = 0,
    kPcxKind = 1,
    kAnsiKind = 2,
    kGifKind = 3,
    kTifKind = 4,
    kBmpKind = 5,
    kWpgKind = 6,
    kLbmKind = 7,
    kTgaKind = 8,
    kEpsKind = 9,
};

#pragma pack(push, 1)
// A length-prefixed name of at most 24 characters, as the record stores it.
struct EntryName {
    uint8_t length = 0;
    char text[24] = {};

    std::string str() const { return std::string(text, length); }
    void assign(std::string_view name) {
        length = static_cast<uint8_t>(std::min<std::size_t>(name.size(), sizeof text));
        std::copy_n(name.data(), length, text);
    }
};

struct FileEntry {
    uint8_t Kind = kDirectoryKind;  // a FileKind
    EntryName Name;                 // as FormatEntryName formats it, blanks included
    uint8_t Tagged = 0;             // 0 or 1
    uint32_t Size = 0;              // bytes (files only); DOS sizes are unsigned 32-bit
    uint16_t Width = 0;             // pixels (0 for ANSI and EPS files)
    uint16_t Height = 0;
    uint16_t Depth = 0;             // bits per pixel as the header tells
    uint32_t Time = 0;              // packed DOS date (high word) and time of a directory
    uint8_t Row = 0;                // screen row within its list column, set by the browser
    uint8_t Viewable = 0;           // 1 for directories, PCX and ANSI files
};
#pragma pack(pop)
static_assert(sizeof(FileEntry) == 43, "a catalogue record is 43 bytes");

inline constexpr uint16_t kCatalogueCapacity = 1001;

// The largest file the readers can work through: they position themselves in a file with
// signed 32-bit offsets, so a picture of 2 GB or more cannot be read.
inline constexpr uint32_t kLargestReadableFile = 0x7FFFFFFF;
inline constexpr const char* kFileTooLargeText = "the file is 2 GB or larger, more than a picture can be read from";

struct FileCatalogueRecord {
    FileEntry* Entries = nullptr;  // kCatalogueCapacity records on the program's heap
    uint16_t Count = 0;            // entries in use after a scan
};

extern FileCatalogueRecord FileCatalogue;

// Reserves the storage of 1001 records on the program's heap, once at start-up.
// Answers false when the heap cannot hold them, as the codec's buffers do.
bool AllocateCatalogue();

// The file an entry names: its name without the blanks the list inserted.
std::string EntryFileName(const FileEntry& entry);
