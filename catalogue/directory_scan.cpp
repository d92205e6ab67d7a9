/*
 * Fills the catalogue in two groups. ListDirectories appends the subdirectories and ScanDirectory
 * sorts them. It then opens the scan window and runs the probes, which append their files after
 * the directories, and it sorts only that tail, so directories always stay first. The running
 * count passes by reference through every step and becomes FileCatalogue.Count only at the end.
 * AddNamedFile fills a single entry for a file given on the command line, checking a PCX header as
 * the probe does.
 */
#include "catalogue/directory_scan.h"

#include "catalogue/entry_names.h"
#include "catalogue/file_catalogue.h"
#include "catalogue/header_probes.h"
#include "pcx/dos_file.h"
#include "pcx/pcx_header.h"
#include "platform/dos.h"
#include "textui/global_settings.h"
#include "textui/screen.h"
#include "textui/speaker_and_clock.h"
#include "textui/text_strings.h"
#include "textui/window_table.h"

namespace {

// Every attribute, so that the search also returns hidden and system directories; the loop then
// keeps only entries with the directory bit.
constexpr uint8_t kEveryAttribute = platform::kAttrReadOnly | platform::kAttrHidden |
                                    platform::kAttrSystem | platform::kAttrVolume |
                                    platform::kAttrDirectory | platform::kAttrArchive;
// Keeps the final count readable in the scan window before the window closes.
constexpr uint16_t kScanPauseMs = 200;

// Writes record `count` and advances it; the caller must keep count inside the 1001 records.
void AppendDirectory(uint16_t& count, const std::string& name, uint32_t time) {
    FileEntry& entry = FileCatalogue.Entries[count];
    entry.Kind = kDirectoryKind;
    entry.Name.assign(FormatEntryName(name, kDirectoryNameMode));
    entry.Tagged = 0;
    entry.Viewable = 1;
    entry.Time = time;
    ++count;
}

// The directory pass: every subdirectory but ".", and ".." even when the search leaves it
// out below the root. Directories stop at the probes' limit, so that the 1001 records of the
// storage are never exceeded.
void ListDirectories(uint16_t& count) {
    bool parent_seen = false;
    platform::FindRecord found;
    // The loop stops at 1000 entries, so a ".." appended after it lands at index 1000 at most, the
    // last record of the storage.
    for (platform::DosError error = platform::FindFirst("*.*", kEveryAttribute, found);
         error == platform::DosError::kNone && count < kProbeLimit;
         error = platform::FindNext(found)) {
        if (!(found.attributes & platform::kAttrDirectory) || found.name == ".") continue;
        if (found.name == "..") parent_seen = true;
        // The DOS date goes in the high word and the time in the low word.
        AppendDirectory(count, found.name, (uint32_t{found.date} << 16) | found.time);
    }
    std::string current;
    if (!parent_seen && platform::GetCurrentDirectory(0, current) == platform::DosError::kNone &&
        !current.empty()) {
        AppendDirectory(count, "..", FileCatalogue.Entries[count].Time);
    }
}

}  // namespace

void ShowFilesFound(uint16_t count) { WriteAt(3, 1, "Files found : " + NumToStr(count, 4, ' ')); }

// Reads the attributes first so that only the read-only bit changes; if they cannot be read,
// nothing is written.
void ClearReadOnly(const std::string& name) {
    uint8_t attributes = 0;
    if (platform::GetFileAttributes(name, attributes) != platform::DosError::kNone) return;
    platform::SetFileAttributes(name, attributes & ~platform::kAttrReadOnly);
}

void ScanDirectory() {
    uint16_t count = 0;
    ListDirectories(count);
    // The guard keeps count - 1 from wrapping to 65535 when no directory was found.
    if (count > 1) SortEntries(0, static_cast<uint16_t>(count - 1));
    const uint16_t directories = count;

    OpenWindow(WindowTable[kScanWindow]);
    ShowFilesFound(count);
    ProbePcxFiles(count);
    if (!GlobalSettings.PcxOnly) {
        ProbeAnsFiles(count);
        ProbeGifFiles(count);
        ProbeWpgFiles(count);
        ProbeTgaFiles(count);
        ProbeTifFiles(count);
        ProbeLbmFiles(count);
        ProbeEpsFiles(count);
        ProbeBmpFiles(count);
    }
    DelayMs(kScanPauseMs);
    CloseWindow();
    // Sorts only the files, starting at the first index after the directories, so the two groups
    // never mix.
    if (count > directories) SortEntries(directories, static_cast<uint16_t>(count - 1));
    FileCatalogue.Count = count;
}

bool AddNamedFile(uint16_t index, const std::string& name) {
    // Bounded by the record capacity of 1001, not by the probes' limit of 1000.
    if (index >= kCatalogueCapacity) return false;
    std::string upper = name;
    UpCaseString(upper);
    // A name shorter than four characters can never match an extension.
    auto ends_with = [&upper](const char* extension) {
        return upper.size() >= 4 && upper.compare(upper.size() - 4, 4, extension) == 0;
    };
    FileEntry& entry = FileCatalogue.Entries[index];
    if (ends_with(".PCX")) {
        ClearReadOnly(upper);
        DosReadFile file;
        uint32_t size = 0, read = 0;
        uint8_t header[PcxHeaderSize];
        HeaderValues values;
        // A file that cannot be opened or read is left out, like one that is no PCX file.
        if (file.Open(upper) != platform::DosError::kNone ||
            platform::FileSize(file.Handle(), size) != platform::DosError::kNone ||
            size <= PcxHeaderSize ||
            platform::ReadFile(file.Handle(), header, PcxHeaderSize, read) != platform::DosError::kNone ||
            read != PcxHeaderSize || !TestPcxHeader(header, values)) {
            return false;
        }
        entry.Kind = kPcxKind;
        entry.Name.assign(FormatEntryName(upper, kFileNameMode));
        entry.Size = size;
        entry.Width = values.width;
        entry.Height = values.height;
        entry.Tagged = 0;
        entry.Depth = values.depth;
        return true;
    }
    if (ends_with(".ANS")) {
        entry.Kind = kAnsiKind;
        entry.Name.assign(FormatEntryName(upper, kFileNameMode));
        entry.Tagged = 0;
        return true;
    }
    return false;
}
