#include "textui/screen_geometry.h"

#include "platform/memory.h"

namespace {

// Offsets in the BIOS data area.
constexpr uint16_t kVideoModeOffset = 0x49;   // byte
constexpr uint16_t kColumnsOffset = 0x4A;     // word
constexpr uint16_t kPageOffsetOffset = 0x4E;  // word: start of the visible page
constexpr uint16_t kLastRowOffset = 0x84;     // byte: rows - 1 (EGA and later)

uint8_t BiosByte(uint16_t offset) { return platform::ReadByte({platform::kBiosDataSegment, offset}); }

}  // namespace

ScreenGeometry ReadScreenGeometry() {
    ScreenGeometry geometry;
    geometry.mode = BiosByte(kVideoModeOffset) & 0x7F;
    geometry.columns = static_cast<uint8_t>(platform::ReadWord({platform::kBiosDataSegment, kColumnsOffset}));
    geometry.rows = static_cast<uint8_t>(BiosByte(kLastRowOffset) + 1);
    geometry.page_offset = platform::ReadWord({platform::kBiosDataSegment, kPageOffsetOffset});
    geometry.segment = geometry.mode == 7 ? platform::kMonoTextSegment : platform::kColorTextSegment;
    return geometry;
}
