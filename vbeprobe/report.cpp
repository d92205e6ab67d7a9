/*
 * Builds the whole report as one string, line by line: a top border, the version and name lines, a
 * tee rule, the column headings, a crossing rule, one row per recognised mode and a bottom rule.
 * Each rule and mode row is 1 + 29 + 1 + 32 + 1 = 64 characters before CR LF. The name line is 1 +
 * 26 + 36 + 1 for a name of up to 36 characters.
 */
#include "vbeprobe/report.h"

#include <array>

namespace {

// The standard modes that get a row; every other number is passed over.
struct KnownMode {
    uint16_t number;
    const char* label;
};
// LabelOf searches this list linearly; a mode the BIOS lists twice gets two rows.
constexpr std::array<KnownMode, 23> kKnownModes = {{
    {0x100, "640x400x256"},    {0x101, "640x480x256"},    {0x102, "800x600x16"},    {0x103, "800x600x256"},
    {0x104, "1024x768x16"},    {0x105, "1024x768x256"},   {0x106, "1280x1024x16"},  {0x107, "1280x1024x256"},
    {0x10D, "320x200x32K"},    {0x10E, "320x200x64K"},    {0x10F, "320x200x16M"},   {0x110, "640x480x32K"},
    {0x111, "640x480x64K"},    {0x112, "640x480x16M"},    {0x113, "800x600x32K"},   {0x114, "800x600x64K"},
    {0x115, "800x600x16M"},    {0x116, "1024x768x32K"},   {0x117, "1024x768x64K"},  {0x118, "1024x768x16M"},
    {0x119, "1280x1024x32K"},  {0x11A, "1280x1024x64K"},  {0x11B, "1280x1024x16M"},
}};

// Code page 437 box drawing.
constexpr char kVertical = '\xB3';
constexpr char kHorizontal = '\xC4';
constexpr char kTopLeft = '\xDA';
constexpr char kTopRight = '\xBF';
constexpr char kBottomLeft = '\xC0';
constexpr char kBottomRight = '\xD9';
constexpr char kLeftTee = '\xC3';
constexpr char kRightTee = '\xB4';
constexpr char kTopTee = '\xC2';
constexpr char kBottomTee = '\xC1';
constexpr char kCross = '\xC5';

// The width the driver's name is padded to; a longer name is not cut and pushes the right border
// out.
constexpr std::size_t kNameField = 36;
constexpr std::size_t kModeColumn = 29;
constexpr std::size_t kAnswerColumn = 32;
constexpr std::size_t kLabelField = 26;

const char* LabelOf(uint16_t mode) {
    for (const KnownMode& known : kKnownModes) {
        if (known.number == mode) return known.label;
    }
    return nullptr;
}

std::string Line(std::string text) {
    text += "\r\n";
    return text;
}

// A line of the frame: `left`, the mode column's width of `horizontal`, `middle`, the answer
// column's width, `right`.
std::string Rule(char left, char middle, char right) {
    std::string text(1, left);
    text.append(kModeColumn, kHorizontal);
    text += middle;
    text.append(kAnswerColumn, kHorizontal);
    text += right;
    return Line(text);
}

std::string ModeRow(const char* label, bool supported) {
    std::string text(1, kVertical);
    text += "   ";
    text += label;
    // Pads or cuts the text to 30 characters: the vertical, three spaces and a 26-wide label
    // field. The next vertical then lands in the same column as the rules' middle piece.
    text.resize(4 + kLabelField, ' ');
    text += kVertical;
    // Both answers are centred in the 32-wide column, as 15 + 3 + 14 and 15 + 2 + 15.
    text += supported ? std::string(15, ' ') + "YES" + std::string(14, ' ') : std::string(15, ' ') + "NO" +
                                                                                   std::string(15, ' ');
    text += kVertical;
    return Line(text);
}

}  // namespace

std::string VesaReport(const VesaInfo& info, const std::function<bool(uint16_t)>& supported) {
    std::string report;
    std::string top(1, kTopLeft);
    top.append(kModeColumn + 1 + kAnswerColumn, kHorizontal);
    top += kTopRight;
    report += Line(top);

    std::string version(1, kVertical);
    version += "    VESA driver version ";
    // The high byte is the major number and the low byte the minor, both in decimal, so 0x0102
    // prints as 1.2.
    version += std::to_string(info.version >> 8);
    version += '.';
    version += std::to_string(info.version & 0xFF);
    version += " is installed                      ";
    version += kVertical;
    report += Line(version);

    std::string name(1, kVertical);
    name += "    Name of Vesa driver : ";
    name += info.oem_name;
    if (info.oem_name.size() < kNameField) name.append(kNameField - info.oem_name.size(), ' ');
    name += kVertical;
    report += Line(name);

    report += Rule(kLeftTee, kTopTee, kRightTee);
    std::string heads(1, kVertical);
    heads += " Modes supported by driver   ";
    heads += kVertical;
    heads += "  Is mode supported on adapter? ";
    heads += kVertical;
    report += Line(heads);
    report += Rule(kLeftTee, kCross, kRightTee);
    for (const uint16_t mode : info.modes) {
        // `supported` is asked only for modes that have a label; the rest are skipped without a
        // query.
        if (const char* label = LabelOf(mode)) report += ModeRow(label, supported(mode));
    }
    report += Rule(kBottomLeft, kBottomTee, kBottomRight);
    return report;
}
