/*
 * Builds a 256-glyph bitmap of code page 437 from the system's gzipped PSF version 1 console fonts
 * of one height. Load keeps each listed font that parses and has that height, looks each code's
 * Unicode character up in the fonts in list order, trying a close character once when none has it,
 * and copies the glyph's rows into the result. ConsoleFontHeightFor picks which height to load.
 */
#include "machine/front/console_font.h"

#include <zlib.h>

#include <algorithm>
#include <map>

#include "machine/front/code_page_437.h"

namespace machine::front {

namespace {

constexpr const char* kFontFolder = "/usr/share/consolefonts/";

// Tried in order for each character: the first has nearly all of code page 437; the others
// fill in the Greek letters and symbols it lacks.
const char* const kFonts16[] = {"Uni2-VGA16.psf.gz", "FullGreek-VGA16.psf.gz", "Lat15-VGA16.psf.gz"};
const char* const kFonts14[] = {"Uni2-VGA14.psf.gz", "FullGreek-VGA14.psf.gz", "Lat15-VGA14.psf.gz"};
const char* const kFonts8[] = {"Uni2-VGA8.psf.gz", "FullGreek-VGA8.psf.gz", "Lat15-VGA8.psf.gz"};

// Characters no font has, drawn with a close relative.
const std::map<char32_t, char32_t> kStandIns = {
    {0x25BA, 0x25B6}, {0x25C4, 0x25C0}, {0x20A7, 'P'}, {0x2310, 0x00AC}, {0x221E, 0x00A4},
};

struct PsfFont {
    int height = 0;
    std::vector<uint8_t> glyphs;
    std::map<char32_t, int> glyph_of;  // from the font's Unicode table
};

// gzread answers 0 at the end and a negative count on error, so only a read that stops at 0 yields
// bytes; a file that cannot be opened yields nothing.
std::optional<std::vector<uint8_t>> ReadGzip(const std::string& path) {
    gzFile file = gzopen(path.c_str(), "rb");
    if (file == nullptr) return std::nullopt;
    std::vector<uint8_t> bytes;
    uint8_t buffer[16384];
    int count = 0;
    while ((count = gzread(file, buffer, sizeof buffer)) > 0) bytes.insert(bytes.end(), buffer, buffer + count);
    const bool good = count == 0;
    gzclose(file);
    if (!good) return std::nullopt;
    return bytes;
}

// PSF version 1: magic 36h 04h, mode (bit 0: 512 glyphs, bit 1: Unicode table), glyph height;
// glyphs of one byte per row; then per glyph 16-bit code points ended by FFFFh (FFFEh starts
// sequences, which we skip).
std::optional<PsfFont> ReadPsf1(const std::vector<uint8_t>& bytes) {
    if (bytes.size() < 4 || bytes[0] != 0x36 || bytes[1] != 0x04) return std::nullopt;
    const uint8_t mode = bytes[2];
    PsfFont font;
    font.height = bytes[3];
    const std::size_t count = (mode & 1) ? 512 : 256;
    const std::size_t glyph_bytes = count * static_cast<std::size_t>(font.height);
    // A font without a Unicode table is refused, since glyphs are found only through that table.
    if (font.height == 0 || bytes.size() < 4 + glyph_bytes || (mode & 2) == 0) return std::nullopt;
    font.glyphs.assign(bytes.begin() + 4, bytes.begin() + 4 + static_cast<std::ptrdiff_t>(glyph_bytes));
    std::size_t glyph = 0;
    bool in_sequence = false;
    // Reads 16-bit little-endian values until every glyph's list has ended or fewer than two bytes
    // remain; after FFFEh, values up to the next FFFFh are skipped.
    for (std::size_t at = 4 + glyph_bytes; at + 1 < bytes.size() && glyph < count; at += 2) {
        const char32_t value = bytes[at] | (bytes[at + 1] << 8);
        if (value == 0xFFFF) {
            ++glyph;
            in_sequence = false;
        } else if (value == 0xFFFE) {
            in_sequence = true;
        } else if (!in_sequence) {
            // emplace keeps the first glyph listed for a code point.
            font.glyph_of.emplace(value, static_cast<int>(glyph));
        }
    }
    return font;
}

}  // namespace

// Rounds down to a height the fonts come in: 15 gives 14, 12 gives 8, 20 gives 16.
int ConsoleFontHeightFor(int character_height) {
    if (character_height >= 16) return 16;
    return character_height >= 14 ? 14 : 8;
}

std::optional<ConsoleFont> ConsoleFont::Load(int height, std::string& error) {
    std::vector<PsfFont> fonts;
    const auto& names = height == 16 ? kFonts16 : height == 14 ? kFonts14 : kFonts8;
    for (const char* name : names) {
        const std::optional<std::vector<uint8_t>> bytes = ReadGzip(std::string(kFontFolder) + name);
        if (!bytes) continue;
        std::optional<PsfFont> font = ReadPsf1(*bytes);
        if (font && font->height == height) fonts.push_back(std::move(*font));
    }
    if (fonts.empty()) {
        error = std::string("no console font of height ") + std::to_string(height) + " in " + kFontFolder +
                " (Debian package console-setup-linux)";
        return std::nullopt;
    }
    ConsoleFont result(height);
    for (int code = 0; code < 256; ++code) {
        char32_t character = Cp437ToUnicode(static_cast<uint8_t>(code));
        // Codes 0 and FFh are shown as a space, whatever the table maps them to.
        if (code == 0 || code == 0xFF) character = ' ';
        const PsfFont* found = nullptr;
        int glyph = 0;
        for (int attempt = 0; attempt < 2 && found == nullptr; ++attempt) {
            for (const PsfFont& font : fonts) {
                const auto where = font.glyph_of.find(character);
                if (where != font.glyph_of.end()) {
                    found = &font;
                    glyph = where->second;
                    break;
                }
            }
            const auto stand_in = kStandIns.find(character);
            if (stand_in == kStandIns.end()) break;
            character = stand_in->second;
        }
        if (found == nullptr) continue;  // stays blank
        // Each glyph is `height` bytes, one per row, so code 41h of an 8-high font fills bytes 520
        // to 527 of the result.
        std::copy_n(&found->glyphs[static_cast<std::size_t>(glyph) * height], height,
                    &result.glyphs_[static_cast<std::size_t>(code) * height]);
    }
    return result;
}

}  // namespace machine::front
