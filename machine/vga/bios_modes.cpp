// The BIOS mode switch (AH=00h) for the text and standard graphics modes, the register
// set each mode programs, the cursor shape and the character height.

#include "machine/vga/private/bios.h"

#include <algorithm>
#include <array>

#include "machine/vga/private/registers.h"
#include "machine/vga/private/chip_family.h"

namespace machine::vga {

namespace {

struct StandardGraphicsMode {
    uint8_t mode;
    Format format;
    int width;
    int height;
    int pitch;
    int character_height;
    bool vga_only;
};

constexpr std::array kGraphicsModes = {
    StandardGraphicsMode{0x0D, Format::kPlanar4, 320, 200, 40, 8, false},
    StandardGraphicsMode{0x0E, Format::kPlanar4, 640, 200, 80, 8, false},
    StandardGraphicsMode{0x10, Format::kPlanar4, 640, 350, 80, 14, false},
    StandardGraphicsMode{0x11, Format::kPlanar4, 640, 480, 80, 16, true},
    StandardGraphicsMode{0x12, Format::kPlanar4, 640, 480, 80, 16, true},
    StandardGraphicsMode{0x13, Format::kPacked8, 320, 200, 320, 8, true},
};

// The attribute controller's text and 16-colour palette: the EGA colours of the 16 text
// colours (brown is 14h, the bright half 38h-3Fh).
constexpr std::array<uint8_t, 16> kStandardPalette = {0x00, 0x01, 0x02, 0x03, 0x04, 0x05,
                                                      0x14, 0x07, 0x38, 0x39, 0x3A, 0x3B,
                                                      0x3C, 0x3D, 0x3E, 0x3F};

uint16_t PageSize(int bytes) { return static_cast<uint16_t>(std::min(0xFFFF, (bytes + 0xFF) & ~0xFF)); }

// Scan lines of a text mode from the selection of AH=12h BL=30h (VGA flags bits 7 and 4).
int TextScanLines(const State& state, uint8_t mode) {
    if (state.IsEga() || state.IsMda()) return 350;
    const uint8_t flags = BiosByte(state, bda::kVgaFlags);
    if (flags & 0x80) return mode == 7 ? 350 : 200;  // a monochrome mode has no 200 lines
    return (flags & 0x10) ? 400 : 350;
}

int CharacterHeightFor(int scan_lines) {
    if (scan_lines >= 400) return 16;
    if (scan_lines >= 350) return 14;
    return 8;
}

// Registers every mode shares: no set/reset, no rotation, all bits writable, every DAC
// entry reachable through the pixel mask.
void ProgramCommonRegisters(State& state) {
    state.dac.pixel_mask = 0xFF;
    for (uint8_t index : {0, 1, 2, 3, 4}) state.graphics[index] = 0;
    state.graphics[8] = 0xFF;
    state.sequencer[1] = 0x00;
    state.sequencer[2] = 0x0F;
    state.crtc[0x0C] = 0;
    state.crtc[0x0D] = 0;
    state.crtc[0x11] &= 0x7F;
    state.attribute.value[0x11] = 0;
    state.attribute.value[0x12] = 0x0F;
    state.attribute.value[0x13] = 0;
    state.attribute.value[0x14] = 0;
    state.attribute.index = 0x20;
    state.attribute.expect_data = false;
    state.latch = {};
}

// The display size in the CRT controller: `character_clocks` across, `scan_lines` down
// (vertical display end with its bits 8 and 9 in the overflow register), `row_scan_lines`
// scan lines a character row or pixel row (scan doubling when a row takes two).
void ProgramDisplaySize(State& state, int character_clocks, int scan_lines, int row_scan_lines) {
    const int display_end = scan_lines - 1;
    state.crtc[0x01] = static_cast<uint8_t>(character_clocks - 1);
    state.crtc[0x12] = static_cast<uint8_t>(display_end);
    state.crtc[0x07] = static_cast<uint8_t>((state.crtc[0x07] & ~0x42) | ((display_end >> 7) & 0x02) |
                                            ((display_end >> 3) & 0x40));
    state.crtc[0x09] = static_cast<uint8_t>((state.crtc[0x09] & 0x60) | ((row_scan_lines - 1) & 0x1F));
}

void WriteBiosGeometry(State& state, uint8_t mode, int columns, int rows, int character_height,
                       uint16_t page_size, bool clear_memory) {
    SetBiosByte(state, bda::kMode, mode);
    SetBiosWord(state, bda::kColumns, static_cast<uint16_t>(columns));
    SetBiosWord(state, bda::kPageSize, page_size);
    SetBiosWord(state, bda::kPageOffset, 0);
    for (uint32_t page = 0; page < 8; ++page) SetBiosWord(state, bda::kCursorPositions + 2 * page, 0);
    SetBiosByte(state, bda::kActivePage, 0);
    SetBiosWord(state, bda::kCrtcBase, state.CrtcBase());
    SetBiosByte(state, bda::kLastRow, static_cast<uint8_t>(rows - 1));
    SetBiosWord(state, bda::kCharacterHeight, static_cast<uint16_t>(character_height));
    // EGA information: bit 7 remembers a switch that kept memory, bits 5-6 the memory size.
    const uint32_t memory_code = std::min<uint32_t>(3, state.vram.size() / 0x10000 - 1);
    uint8_t info = static_cast<uint8_t>((BiosByte(state, bda::kEgaInfo) & 0x01) | (memory_code << 5));
    if (!clear_memory) info |= 0x80;
    if (state.personality.monochrome) info |= 0x02;
    SetBiosByte(state, bda::kEgaInfo, info);
    // Equipment word bits 4-5: 11b monochrome, 10b colour 80 columns.
    const uint16_t equipment = BiosWord(state, bda::kEquipment) & ~0x30;
    SetBiosWord(state, bda::kEquipment, equipment | (mode == 7 ? 0x30 : 0x20));
}

void ProgramTextMode(State& state, uint8_t mode, bool clear_memory) {
    const bool monochrome = mode == 7;
    const int columns = mode <= 1 ? 40 : 80;
    const int scan_lines = TextScanLines(state, mode);
    const int character_height = CharacterHeightFor(scan_lines);
    const int rows = scan_lines / character_height;

    ProgramCommonRegisters(state);
    state.misc_output = monochrome ? 0x66 : 0x67;
    state.sequencer[4] = 0x02;                      // odd/even, no chain-4
    state.graphics[5] = 0x10;                       // odd/even
    state.graphics[6] = monochrome ? 0x0A : 0x0E;   // text at B000h or B800h, 32 KB
    state.graphics[7] = 0x00;
    state.sequencer[2] = 0x03;
    ProgramDisplaySize(state, columns, scan_lines, character_height);
    state.crtc[0x13] = static_cast<uint8_t>(columns / 2);
    state.crtc[0x14] = 0x1F;  // no double-word addressing
    state.attribute.value[0x10] = monochrome ? 0x0E : 0x0C;  // blink, line graphics
    state.attribute.value[0x13] = 0x08;
    // The family's overflow and depth registers back at a text mode's.
    FamilyOf(state).ProgramDisplay(state, columns, columns / 2, Format::kText);
    FamilyOf(state).ResetWindow(state);

    state.display = {mode, Format::kText, columns, rows, columns * 2, scan_lines, character_height};
    state.vesa_mode = 0;
    if (clear_memory) {
        // Blanks in light grey on black over the 32 KB text window.
        for (uint32_t address = 0; address < 0x8000 && address * 4 + 1 < state.vram.size(); address += 2) {
            state.vram[address * 4] = ' ';
            state.vram[address * 4 + 1] = 0x07;
        }
    }
    LoadDefaultAttributePalette(state, Format::kText);
    if (!(BiosByte(state, bda::kVgaFlags) & 0x08)) LoadDefaultDac(state, Format::kText);
    WriteBiosGeometry(state, mode, columns, rows, character_height, PageSize(columns * rows * 2),
                      clear_memory);
    SetBiosByte(state, bda::kModeControl, monochrome ? 0x29 : (columns == 40 ? 0x28 : 0x29));
    SetBiosByte(state, bda::kCgaPalette, 0x30);
    SetCursorShape(state, monochrome ? 0x0B : 0x06, monochrome ? 0x0C : 0x07);
    state.crtc[0x0E] = 0;
    state.crtc[0x0F] = 0;
}

}  // namespace

void EgaColour(uint8_t code, uint8_t& red, uint8_t& green, uint8_t& blue) {
    // rgbRGB: the upper-case bits (0-2) give two thirds, the lower-case ones (3-5) a third.
    red = static_cast<uint8_t>(42 * ((code >> 2) & 1) + 21 * ((code >> 5) & 1));
    green = static_cast<uint8_t>(42 * ((code >> 1) & 1) + 21 * ((code >> 4) & 1));
    blue = static_cast<uint8_t>(42 * (code & 1) + 21 * ((code >> 3) & 1));
}

void LoadDefaultDac(State& state, Format format) {
    std::array<uint8_t, 768>& rgb = state.dac.rgb;
    rgb.fill(0);
    if (format != Format::kPacked8) {
        // Text and 16-colour modes: the 64 EGA colours the attribute palette selects from.
        for (int code = 0; code < 64; ++code) {
            EgaColour(static_cast<uint8_t>(code), rgb[code * 3], rgb[code * 3 + 1], rgb[code * 3 + 2]);
        }
        if (state.display.mode == 7 || state.personality.monochrome) {
            // A monochrome monitor: normal, bright and dark.
            for (int code = 0; code < 64; ++code) {
                const uint8_t level = (code & 0x10) ? 0x3F : (code & 0x08) ? 0x2A : 0;
                rgb[code * 3] = rgb[code * 3 + 1] = rgb[code * 3 + 2] = level;
            }
        }
        return;
    }
    // 256 colours: the 16 text colours, 16 greys, then 9 rings of 24 hues (three
    // intensities times three saturations), and 8 black entries.
    for (int i = 0; i < 16; ++i) {
        EgaColour(kStandardPalette[i], rgb[i * 3], rgb[i * 3 + 1], rgb[i * 3 + 2]);
    }
    static constexpr uint8_t kGreys[16] = {0x00, 0x05, 0x08, 0x0B, 0x0E, 0x11, 0x14, 0x18,
                                           0x1C, 0x20, 0x24, 0x28, 0x2D, 0x32, 0x38, 0x3F};
    for (int i = 0; i < 16; ++i) rgb[(16 + i) * 3] = rgb[(16 + i) * 3 + 1] = rgb[(16 + i) * 3 + 2] = kGreys[i];
    static constexpr uint8_t kLevels[9][5] = {
        {0x00, 0x10, 0x1F, 0x2F, 0x3F}, {0x1F, 0x27, 0x2F, 0x37, 0x3F}, {0x2D, 0x31, 0x36, 0x3A, 0x3F},
        {0x00, 0x07, 0x0E, 0x15, 0x1C}, {0x0E, 0x11, 0x15, 0x18, 0x1C}, {0x14, 0x16, 0x18, 0x1A, 0x1C},
        {0x00, 0x04, 0x08, 0x0C, 0x10}, {0x08, 0x0A, 0x0C, 0x0E, 0x10}, {0x0B, 0x0C, 0x0D, 0x0F, 0x10}};
    // Around the hue circle: blue, magenta, red, yellow, green, cyan; each step raises or
    // lowers one component by one level.
    int entry = 32;
    for (const auto& level : kLevels) {
        int r = 0, g = 0, b = 4;
        static constexpr int kSteps[6][3] = {{1, 0, 0}, {0, 0, -1}, {0, 1, 0}, {-1, 0, 0}, {0, 0, 1}, {0, -1, 0}};
        for (const auto& step : kSteps) {
            for (int k = 0; k < 4; ++k) {
                rgb[entry * 3] = level[r];
                rgb[entry * 3 + 1] = level[g];
                rgb[entry * 3 + 2] = level[b];
                ++entry;
                r += step[0];
                g += step[1];
                b += step[2];
            }
        }
    }
}

void LoadDefaultAttributePalette(State& state, Format format) {
    for (int i = 0; i < 16; ++i) {
        state.attribute.value[i] = format == Format::kPacked8 ? static_cast<uint8_t>(i) : kStandardPalette[i];
    }
    if (state.display.mode == 7) {
        // Monochrome: 08h is bright, 10h normal (see the monochrome DAC).
        for (int i = 0; i < 16; ++i) state.attribute.value[i] = (i & 8) ? 0x18 : (i ? 0x08 : 0x00);
    }
}

void ProgramGraphicsMode(State& state, const GraphicsSetup& setup, bool clear_memory) {
    const bool planar = setup.format == Format::kPlanar4;
    ProgramCommonRegisters(state);
    state.misc_output = 0xE3;
    state.sequencer[4] = planar ? 0x06 : 0x0E;      // planar, or chain-4 for packed pixels
    state.graphics[5] = planar ? 0x00 : 0x40;       // 256-colour shift for packed pixels
    state.graphics[6] = 0x05;                       // graphics at A000h, 64 KB
    state.graphics[7] = 0x0F;
    state.crtc[0x09] = 0x40;
    state.crtc[0x0A] = 0x20;                        // no cursor in graphics
    // Planar: eight pixels a character clock, the offset in words; packed pixels: four a
    // character clock, the offset in double words.
    const int character_clocks = planar ? setup.width / 8 : setup.width / 4;
    const int offset = planar ? setup.pitch / 2 : setup.pitch / 8;
    ProgramDisplaySize(state, character_clocks, setup.scan_lines, setup.scan_lines / setup.height);
    state.crtc[0x13] = static_cast<uint8_t>(offset);
    state.crtc[0x14] = planar ? 0x00 : 0x40;        // double-word addressing for packed pixels
    FamilyOf(state).ProgramDisplay(state, character_clocks, offset, setup.format);
    state.attribute.value[0x10] = planar ? 0x01 : 0x41;
    FamilyOf(state).ResetWindow(state);

    state.display = {setup.mode, setup.format, setup.width, setup.height, setup.pitch,
                     setup.scan_lines, setup.character_height};
    if (clear_memory) state.vram.Clear();
    LoadDefaultAttributePalette(state, setup.format);
    if (setup.mode == 0x11) {
        state.attribute.value[0x12] = 0x01;  // two colours: plane 0 only
        state.attribute.value[1] = 0x3F;
    }
    if (!(BiosByte(state, bda::kVgaFlags) & 0x08) && !state.IsEga()) LoadDefaultDac(state, setup.format);
    const int rows = setup.height / setup.character_height;
    const int page_bytes = setup.pitch * setup.height;
    WriteBiosGeometry(state, static_cast<uint8_t>(setup.mode), setup.width / 8, rows,
                      setup.character_height, PageSize(page_bytes), clear_memory);
}

bool SetBiosMode(State& state, uint8_t mode, bool clear_memory) {
    if (state.IsMda() && mode != 7) return false;
    if (mode <= 3 || mode == 7) {
        ProgramTextMode(state, mode, clear_memory);
        return true;
    }
    for (const StandardGraphicsMode& graphics : kGraphicsModes) {
        if (graphics.mode != mode) continue;
        if (graphics.vga_only && state.IsEga()) return false;
        const int scan_lines = graphics.height == 200 ? 400 : graphics.height;
        ProgramGraphicsMode(state,
                            {graphics.mode, graphics.format, graphics.width, graphics.height,
                             graphics.pitch, scan_lines, graphics.character_height},
                            clear_memory);
        state.vesa_mode = 0;
        return true;
    }
    return FamilyOf(state).SetMode(state, mode, clear_memory);
}

void SetCursorShape(State& state, uint8_t start, uint8_t end) {
    SetBiosWord(state, bda::kCursorShape, static_cast<uint16_t>((start << 8) | end));
    // Start-line bits 5-6 = 01b switch the cursor off.
    const bool hidden = (start & 0x60) == 0x20;
    int first = start & 0x1F;
    int last = end & 0x1F;
    const bool emulate = !state.IsEga() && !state.IsMda() && !(BiosByte(state, bda::kEgaInfo) & 0x01) &&
                         !(start & 0xE0) && !(end & 0xE0);
    if (emulate) {
        // Shapes given for the CGA's 8-line cell are moved to the bottom of the taller cell.
        const int bottom = state.display.character_height - 1;
        if (last < first) {
            if (last != 0) {
                first = last;
                last = bottom;
            }
        } else if (last > 3) {
            if (first + 2 < last) {
                if (first > 2) first = (bottom + 1) / 2;
                last = bottom;
            } else {
                first = first - last + bottom;
                last = bottom;
                if (bottom > 12) {
                    --first;
                    --last;
                }
            }
        }
    }
    state.crtc[0x0A] = static_cast<uint8_t>((state.crtc[0x0A] & 0xC0) | (hidden ? 0x20 : 0) | (first & 0x1F));
    state.crtc[0x0B] = static_cast<uint8_t>((state.crtc[0x0B] & 0xE0) | (last & 0x1F));
}

void SetCharacterHeight(State& state, int height) {
    if (height <= 0 || height > 32) return;
    Display& display = state.display;
    display.character_height = height;
    const int rows = display.scan_lines / height;
    if (display.format == Format::kText) display.height = rows;
    state.crtc[0x09] = static_cast<uint8_t>((state.crtc[0x09] & 0xE0) | (height - 1));
    SetBiosByte(state, bda::kLastRow, static_cast<uint8_t>(rows - 1));
    SetBiosWord(state, bda::kCharacterHeight, static_cast<uint16_t>(height));
    if (display.format == Format::kText) {
        SetBiosWord(state, bda::kPageSize, PageSize(display.width * rows * 2));
        SetCursorShape(state, display.mode == 7 ? 0x0B : 0x06, display.mode == 7 ? 0x0C : 0x07);
    }
}

}  // namespace machine::vga
