/*
 * Builds the table of video modes the program offers. BuildVideoModeList takes the driver's modes
 * that fit the adapter memory and the colour bits, and keeps the first 50. It sorts them with
 * SortVideoModes on SortKey text, fills ModeMenu with VideoModeText, and picks the default.
 * GlobalSettings.CurrentMode is a 1-based index into VideoModeList, and it is 0 on a monochrome
 * display.
 */
#include "viewer/video_modes.h"

#include <algorithm>
#include <string>
#include <utility>

#include "svga/svga_driver.h"
#include "textui/global_settings.h"
#include "textui/text_strings.h"

std::array<VideoMode, kMaxVideoModes> VideoModeList;
uint16_t VideoModeCount = 0;
std::array<MenuItem, kMaxVideoModes> ModeMenu;

namespace {

constexpr uint8_t kMonochromeMode = 7;

// Bits, width and height right-aligned in 3, 4 and 4 characters: compared as text, this
// orders by depth, then width, then height.
std::string SortKey(const VideoMode& mode) {
    // A space sorts before a digit, so "  8" comes before " 15" and depth 8 precedes depth 15.
    return NumToStr(mode.Bits, 3, ' ') + NumToStr(mode.Width, 4, ' ') + NumToStr(mode.Height, 4, ' ');
}

const char* ColourLabel(uint16_t bits) {
    switch (bits) {
        // Each label is 4 characters, which makes the menu text 1 + 4 + 3 + 4 + 3 + 4 = 19
        // characters.
        case 4: return " 16 ";
        case 8: return "256 ";
        case 15: return "32k ";
        case 16: return "64k ";
        case 24: return "16M ";
        default: return "    ";
    }
}

}  // namespace

std::string VideoModeText(const VideoMode& mode) {
    // Appended piece by piece: " " + std::string makes GCC 12 report a false -Wrestrict.
    std::string text(" ");
    text += NumToStr(mode.Width, 4, ' ');
    text += " x ";
    text += NumToStr(mode.Height, 4, ' ');
    text += " x ";
    text += ColourLabel(mode.Bits);
    return text;
}

void SortVideoModes(int first, int last) {
    // The pivot is copied as text because swaps can move the middle entry during partitioning.
    const std::string pivot = SortKey(VideoModeList[(first + last) / 2]);
    int i = first;
    int j = last;
    do {
        while (SortKey(VideoModeList[i]) < pivot) ++i;
        while (SortKey(VideoModeList[j]) > pivot) --j;
        if (i <= j) {
            std::swap(VideoModeList[i], VideoModeList[j]);
            ++i;
            --j;
        }
    } while (i <= j);
    if (first < j) SortVideoModes(first, j);
    if (i < last) SortVideoModes(i, last);
}

void BuildVideoModeList() { BuildVideoModeList(GetMaxColorBits()); }

void BuildVideoModeList(uint8_t max_colour_bits) {
    VideoModeCount = 0;
    // Text mode 7 leaves the list empty.
    if (GetBiosVideoMode() == kMonochromeMode) {
        GlobalSettings.CurrentMode = 0;
        GlobalSettings.GraphicsUsable = false;
        return;
    }
    int count = 0;
    GlobalSettings.CurrentMode = 1;
    for (uint16_t i = 0; i < ModeCount(); ++i) {
        const VideoMode mode{ModeNumberAt(i), ModeWidthAt(i), ModeHeightAt(i), ModeBitsAt(i)};
        // This is floored to whole KB: 800 x 600 at 4 bits is 240000 bytes, or 234 KB, and 1024 x
        // 768 at 16 bits is 1536 KB.
        const uint32_t need_kb = (uint32_t{mode.Width} * mode.Height * mode.Bits / 8) / 1024;
        if (GlobalSettings.AdapterMemoryKb < need_kb || max_colour_bits < mode.Bits) continue;
        // The menu has room for 50 modes: the first 50 that fit are kept.
        if (count == kMaxVideoModes) break;
        VideoModeList[count++] = mode;
    }
    if (count > 0) SortVideoModes(0, count - 1);
    VideoModeCount = static_cast<uint16_t>(count);
    for (int i = 1; i <= count; ++i) {
        const VideoMode& mode = VideoModeList[i - 1];
        ModeMenu[i - 1] = MenuItem{VideoModeText(mode), 2, static_cast<uint8_t>(i)};
        // The list is sorted, so the last 8-bit mode within 640 x 480 wins, which is the largest
        // such mode.
        if (mode.Bits == 8 && mode.Width <= 640 && mode.Height <= 480) GlobalSettings.CurrentMode = static_cast<uint8_t>(i);
    }
    // When it is still 1, the last sorted entry (the deepest, widest mode) becomes the default.
    // With no modes this gives 0.
    if (GlobalSettings.CurrentMode == 1) GlobalSettings.CurrentMode = static_cast<uint8_t>(count);
    // A colour display on which no mode fits cannot show pictures either.
    if (count == 0) GlobalSettings.GraphicsUsable = false;
}
