/*
 * Each probe walks the matches for its mask with FindFirst and FindNext. When the format has a
 * test, or is TIF, it opens the file, reads the start of it and lets the test accept it and fill
 * in width, height and depth. Accepted files are appended to the shared catalogue at the running
 * count, with the size taken from the search record. TIF is read through the open handle, because
 * its fields lie at offsets that the header names.
 */
#include "catalogue/header_probes.h"

#include <array>
#include <cstring>
#include <vector>

#include "catalogue/byte_order.h"
#include "catalogue/directory_scan.h"
#include "catalogue/entry_names.h"
#include "pcx/dos_file.h"
#include "pcx/pcx_header.h"
#include "platform/dos.h"

namespace {

// Directories and volume labels are left out; read-only, hidden, system and archived files are
// found.
constexpr uint8_t kProbeAttributes =
    platform::kAttrReadOnly | platform::kAttrHidden | platform::kAttrSystem | platform::kAttrArchive;
constexpr uint16_t kWidestPcx = 3800;
// Large enough for the longest header_bytes of any format, the 128 of PCX.
constexpr uint32_t kLongestHeader = 128;
constexpr uint16_t kLong = 4;  // TIFF field type of 32-bit values

constexpr ProbeFormat kPcxFormat{kPcxKind, "*.PCX", 128, 128, TestPcxHeader, 1};
// ANSI and EPS have no test, so every match is listed: ANSI as viewable, EPS not.
constexpr ProbeFormat kAnsFormat{kAnsiKind, "*.ANS", 0, 0, nullptr, 1};
constexpr ProbeFormat kGifFormat{kGifKind, "*.GIF", 32, 22, TestGifHeader, 0};
constexpr ProbeFormat kWpgFormat{kWpgKind, "*.WPG", 32, 32, TestWpgHeader, 0};
constexpr ProbeFormat kTgaFormat{kTgaKind, "*.TGA", 18, 18, TestTgaHeader, 0};
constexpr ProbeFormat kTifFormat{kTifKind, "*.TIF", 0, 0, nullptr, 0};
constexpr ProbeFormat kLbmFormat{kLbmKind, "*.LBM", 40, 40, TestLbmHeader, 0};
constexpr ProbeFormat kEpsFormat{kEpsKind, "*.EPS", 0, 0, nullptr, 0};
constexpr ProbeFormat kBmpFormat{kBmpKind, "*.BMP", 54, 54, TestBmpHeader, 0};

// Opens the file, refuses it when it is too short, and runs the format's test; every
// failure to open or read refuses the file quietly. The file is closed on every way out.
bool TestFile(const ProbeFormat& format, const std::string& name, HeaderValues& values) {
    DosReadFile file;
    if (file.Open(name) != platform::DosError::kNone) return false;
    // TIF skips the size check; TestTifFile reads by offset and refuses a file that is too short
    // for what it needs.
    if (format.kind == kTifKind) return TestTifFile(file.Handle(), values);
    uint32_t size = 0;
    if (platform::FileSize(file.Handle(), size) != platform::DosError::kNone) return false;
    if (size <= format.minimum_size) return false;
    std::array<uint8_t, kLongestHeader> header{};
    uint32_t read = 0;
    if (platform::ReadFile(file.Handle(), header.data(), format.header_bytes, read) !=
            platform::DosError::kNone ||
        read != format.header_bytes) {
        return false;
    }
    return format.test(header.data(), values);
}

void RunProbe(const ProbeFormat& format, uint16_t& count) {
    // Only formats that open their files clear the read-only attribute before doing so.
    const bool opens_files = format.test != nullptr || format.kind == kTifKind;
    platform::FindRecord found;
    for (platform::DosError error = platform::FindFirst(format.mask, kProbeAttributes, found);
         error == platform::DosError::kNone && count < kProbeLimit;
         error = platform::FindNext(found)) {
        // Fresh zeros for each file, so an entry whose format has no test gets width, height and
        // depth 0.
        HeaderValues values;
        if (opens_files) {
            if (found.attributes & platform::kAttrReadOnly) ClearReadOnly(found.name);
            if (!TestFile(format, found.name, values)) continue;
        }
        FileEntry& entry = FileCatalogue.Entries[count];
        entry.Kind = format.kind;
        entry.Name.assign(FormatEntryName(found.name, kFileNameMode));
        // The size comes from the search record, so it is known even for files that are never
        // opened.
        entry.Size = found.size;
        entry.Width = values.width;
        entry.Height = values.height;
        entry.Depth = values.depth;
        entry.Tagged = 0;
        entry.Viewable = format.viewable;
        ++count;
        ShowFilesFound(count);
    }
}

// Reads `count` bytes at `offset`; false when the file ends before them.
bool ReadAt(uint16_t handle, uint32_t offset, void* buffer, uint32_t count) {
    uint32_t position = 0, read = 0;
    // SeekFile takes a signed 32-bit offset, so offsets above 0x7FFFFFFF are refused rather than
    // turned negative.
    if (offset > 0x7FFFFFFF) return false;
    return platform::SeekFile(handle, static_cast<int32_t>(offset), platform::SeekOrigin::kStart,
                              position) == platform::DosError::kNone &&
           platform::ReadFile(handle, buffer, count, read) == platform::DosError::kNone &&
           read == count;
}

}  // namespace

uint16_t LowestBitIndex(uint16_t n) {
    // Starting at bit 1 skips bit 0: 256 gives 8, and 1 gives 0.
    for (uint16_t k = 1; k < 16; ++k) {
        if (n & (1u << k)) return k;
    }
    return 0;
}

uint16_t PcxDepth(uint8_t planes, uint8_t bits_per_pixel) {
    if (planes == 1 && bits_per_pixel == 1) return 1;
    if (planes == 4 && bits_per_pixel == 1) return 4;
    if (planes == 1 && bits_per_pixel == 8) return 8;
    if (planes == 3 && bits_per_pixel == 8) return 24;
    return 0;  // a kind the codec does not read: no colour label in the list
}

bool TestPcxHeader(const uint8_t* header, HeaderValues& values) {
    // The header is copied into the global PcxHeader, which keeps the values of the last file
    // tested.
    std::memcpy(&PcxHeader, header, sizeof PcxHeader);
    // Example: Xmin 0 and Xmax 639 give 640. An Xmax below Xmin wraps to a large 16-bit width,
    // which the 3800 limit refuses.
    const auto width = static_cast<uint16_t>(PcxHeader.Xmax - PcxHeader.Xmin + 1);
    if (PcxHeader.Manufacturer != 10 || width > kWidestPcx) return false;
    values.width = width;
    values.height = static_cast<uint16_t>(PcxHeader.Ymax - PcxHeader.Ymin + 1);
    values.depth = PcxDepth(PcxHeader.Planes, PcxHeader.BitsPerPixel);
    return true;
}

bool TestGifHeader(const uint8_t* header, HeaderValues& values) {
    if (std::memcmp(header, "GIF8", 4) != 0) return false;
    values.width = LittleEndian16(header + 6);           // logical screen width
    values.height = LittleEndian16(header + 8);          // logical screen height
    // Example: a packed byte of 0xF7 gives 7 + 1 = 8.
    values.depth = static_cast<uint16_t>((header[10] & 7) + 1);  // bits per global colour entry
    return true;
}

bool TestWpgHeader(const uint8_t* header, HeaderValues& values) {
    if (header[0] != 0xFF || std::memcmp(header + 1, "WPC", 3) != 0) return false;
    if (header[16] != 0x0F || header[17] != 6) return false;     // start record, 6 bytes
    if (header[24] != 0x0E || header[25] != 0xFF) return false;  // colour map, long length
    if (LittleEndian16(header + 28) != 0) return false;          // first colour index
    values.width = LittleEndian16(header + 20);
    values.height = LittleEndian16(header + 22);
    // A map of 0 or 1 entries names no depth: such a file counts as black and white.
    const uint16_t depth = LowestBitIndex(LittleEndian16(header + 30));
    values.depth = depth == 0 ? 1 : depth;
    return true;
}

bool TestTgaHeader(const uint8_t* header, HeaderValues& values) {
    // There is no signature check, so any file longer than 18 bytes is accepted with its fields
    // read as they stand.
    values.width = LittleEndian16(header + 12);
    values.height = LittleEndian16(header + 14);
    values.depth = header[16];  // pixel depth
    return true;
}

bool TestLbmHeader(const uint8_t* header, HeaderValues& values) {
    // "BMHD" at 12 follows the form's size and type. Its data starts at 20, so the planes byte at
    // 28 is its ninth byte.
    if (std::memcmp(header, "FORM", 4) != 0 || std::memcmp(header + 12, "BMHD", 4) != 0) return false;
    values.width = BigEndian16(header + 20);
    values.height = BigEndian16(header + 22);
    values.depth = header[28];  // number of planes
    return true;
}

bool TestBmpHeader(const uint8_t* header, HeaderValues& values) {
    if (LittleEndian16(header) != 0x4D42) return false;       // "BM"
    if (LittleEndian16(header + 26) != 1) return false;       // one colour plane
    // Compressed files and files with a partial palette are refused and so are not listed.
    if (LittleEndian32(header + 30) != 0) return false;       // no compression
    if (LittleEndian32(header + 46) != 0) return false;       // colours used: all
    values.width = LittleEndian16(header + 18);  // low half of the 32-bit width
    values.height = LittleEndian16(header + 22);
    values.depth = LittleEndian16(header + 28);  // bits per pixel
    return true;
}

bool TestTifFile(uint16_t handle, HeaderValues& values) {
    uint8_t header[8];
    if (!ReadAt(handle, 0, header, sizeof header)) return false;
    bool little = false;
    if (header[0] == 'I' && header[1] == 'I') {
        little = true;
    } else if (!(header[0] == 'M' && header[1] == 'M')) {
        return false;
    }
    auto word = [little](const uint8_t* p) { return little ? LittleEndian16(p) : BigEndian16(p); };
    auto dword = [little](const uint8_t* p) { return little ? LittleEndian32(p) : BigEndian32(p); };

    // The offset of the first directory; ReadAt refuses it when it lies above 0x7FFFFFFF or past
    // the file's end.
    const uint32_t directory = dword(header + 4);
    uint8_t count_bytes[2];
    if (!ReadAt(handle, directory, count_bytes, 2)) return false;
    const uint16_t entries = word(count_bytes);
    // Each directory entry takes twelve bytes: tag, type, count, and a value or offset. With no
    // entries the table is empty and nothing is read; the width then stays 0, so the file is
    // refused.
    std::vector<uint8_t> table(uint32_t{entries} * 12);
    if (!table.empty() && !ReadAt(handle, directory + 2, table.data(), static_cast<uint32_t>(table.size()))) {
        return false;
    }
    uint16_t width = 0, height = 0, depth = 1;
    for (uint16_t i = 0; i < entries; ++i) {
        const uint8_t* entry = table.data() + uint32_t{i} * 12;
        const uint16_t tag = word(entry);
        const uint32_t count = dword(entry + 4);
        // A Motorola file keeps a SHORT value in the first two bytes of the field and a LONG
        // in all four: the field type decides, so that LONG widths are not read as 0.
        const uint16_t type = word(entry + 2);
        // For a little-endian SHORT the 32-bit read still works, because every use keeps only the
        // low 16 bits, which are the first two bytes.
        const uint32_t value = little          ? LittleEndian32(entry + 8)
                               : type == kLong ? BigEndian32(entry + 8)
                                               : BigEndian16(entry + 8);
        switch (tag) {
            case 256: width = static_cast<uint16_t>(value); break;   // image width
            case 257: height = static_cast<uint16_t>(value); break;  // image length
            case 277: depth = static_cast<uint16_t>(depth * value); break;  // samples per pixel
            // With three bits-per-sample values the field holds an offset rather than the values,
            // so 8 bits each is assumed. Example: 258 with count 3 followed by 277 with value 3
            // gives 1 * 8 * 3 = 24.
            case 258:                                                       // bits per sample
                if (count == 1) depth = static_cast<uint16_t>(depth * value);
                if (count == 3) depth = static_cast<uint16_t>(depth * 8);
                break;
            default: break;
        }
    }
    // A file missing its width or height tag is refused.
    if (width == 0 || height == 0) return false;
    values = {width, height, depth};
    return true;
}

void ProbePcxFiles(uint16_t& count) { RunProbe(kPcxFormat, count); }
void ProbeAnsFiles(uint16_t& count) { RunProbe(kAnsFormat, count); }
void ProbeGifFiles(uint16_t& count) { RunProbe(kGifFormat, count); }
void ProbeWpgFiles(uint16_t& count) { RunProbe(kWpgFormat, count); }
void ProbeTgaFiles(uint16_t& count) { RunProbe(kTgaFormat, count); }
void ProbeTifFiles(uint16_t& count) { RunProbe(kTifFormat, count); }
void ProbeLbmFiles(uint16_t& count) { RunProbe(kLbmFormat, count); }
void ProbeEpsFiles(uint16_t& count) { RunProbe(kEpsFormat, count); }
void ProbeBmpFiles(uint16_t& count) { RunProbe(kBmpFormat, count); }
