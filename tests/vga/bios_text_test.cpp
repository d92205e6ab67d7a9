// The adapter's text side as the screen module and the start-up use it: text modes with
// 25, 43 and 50 rows, the BIOS data area, the cursor, pages and the adapter's answers to
// the classification calls.

#include <gtest/gtest.h>

#include <string>

#include "machine/vga/adapter.h"
#include "platform/interrupts.h"
#include "platform/memory.h"
#include "tests/support/test_machine.h"

namespace {

using test_support::TestMachine;

// Reads the BIOS data area through the platform memory layer; the tests use the standard offsets
// there, e.g. 49h for the mode, 4Ah for the columns, 4Ch for the page size, 4Eh for the page start
// and 84h for the rows minus one.
uint8_t BiosByte(uint16_t offset) { return platform::ReadByte({platform::kBiosDataSegment, offset}); }
uint16_t BiosWord(uint16_t offset) { return platform::ReadWord({platform::kBiosDataSegment, offset}); }

// Builds a machine whose settings name the adapter personality, e.g. "mono" or "ega"; an unknown
// name makes construction throw, as the refusal test below relies on.
TestMachine MachineWith(const std::string& adapter) {
    return TestMachine([&](machine::Settings& settings) { settings.adapter = adapter; });
}

// Cells are stored row after row, so cell (row, column) sits at row * columns + column; `length`
// must not exceed the snapshot's columns.
std::string RowText(const machine::vga::TextSnapshot& snapshot, int row, int length) {
    std::string text;
    for (int column = 0; column < length; ++column) {
        text += static_cast<char>(snapshot.cells[row * snapshot.columns + column].character);
    }
    return text;
}

// A default machine must come up in mode 3 with a blank 80 x 25 screen of spaces in attribute 7,
// and the BIOS data area must agree with what the adapter shows.
TEST(TextModeTest, PowersOnInColourTextWithTheBiosDataAreaFilled) {
    TestMachine pc;
    EXPECT_EQ(BiosByte(0x49), 3);
    EXPECT_EQ(BiosWord(0x4A), 80);
    EXPECT_EQ(BiosWord(0x4C), 4096);
    EXPECT_EQ(BiosWord(0x4E), 0);
    EXPECT_EQ(BiosWord(0x63), 0x3D4);
    EXPECT_EQ(BiosByte(0x84), 24);
    EXPECT_EQ(BiosWord(0x85), 16);
    // Byte 87h bits 5-6 give the video memory size; both set means 256 KB or more.
    EXPECT_EQ(BiosByte(0x87) & 0x60, 0x60);  // 256 KB or more
    EXPECT_EQ(BiosByte(0x89) & 0x91, 0x11);  // VGA active, 400 scan lines

    const machine::vga::TextSnapshot screen = pc->vga->SnapshotText();
    EXPECT_TRUE(pc->vga->InTextMode());
    EXPECT_EQ(screen.columns, 80);
    EXPECT_EQ(screen.rows, 25);
    EXPECT_FALSE(screen.monochrome);
    EXPECT_TRUE(screen.cursor_visible);
    EXPECT_EQ(screen.cursor_start, 13);
    EXPECT_EQ(screen.cursor_end, 14);
    ASSERT_EQ(screen.cells.size(), 80u * 25u);
    for (const machine::vga::TextCell& cell : screen.cells) {
        ASSERT_EQ(cell.character, ' ');
        ASSERT_EQ(cell.attribute, 7);
    }
    // AH=0Fh answers AL = mode, AH = columns and BH = active page.
    const platform::Registers mode = platform::VideoBios(0x0F00);
    EXPECT_EQ(mode.al(), 3);
    EXPECT_EQ(mode.ah(), 80);
    EXPECT_EQ(mode.bh(), 0);
}

// Rows are the scan lines divided by the character height, rounded down: 350 / 8 gives 43 (from
// 43.75), 400 / 8 gives 50 and 400 / 16 gives 25.
TEST(TextModeTest, ScanLinesAndFontsGiveTwentyFiveFortyThreeAndFiftyRows) {
    struct Case {
        uint8_t scan_line_choice;  // AH=12h BL=30h: 1 = 350, 2 = 400
        uint16_t font_call;        // AX=11xxh after the mode set, 0 for none
        int rows;
        int character_height;
    };
    const Case cases[] = {
        {2, 0, 25, 16}, {1, 0, 25, 14}, {1, 0x1112, 43, 8}, {2, 0x1112, 50, 8}, {2, 0x1114, 25, 16},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "choice " << int(c.scan_line_choice) << " font " << c.font_call);
        TestMachine pc;
        // The scan-line choice only takes effect at the next mode set, so it must come before
        // AX=0003h; AL=12h means the call was supported.
        EXPECT_EQ(platform::VideoBios(0x1200 | c.scan_line_choice, 0x30).al(), 0x12);
        platform::VideoBios(0x0003);
        if (c.font_call != 0) platform::VideoBios(c.font_call);
        // Byte 84h holds the last row number, hence the + 1.
        EXPECT_EQ(BiosByte(0x84) + 1, c.rows);
        EXPECT_EQ(BiosWord(0x85), c.character_height);
        EXPECT_EQ(BiosWord(0x4A), 80);
        const machine::vga::TextSnapshot screen = pc->vga->SnapshotText();
        EXPECT_EQ(screen.rows, c.rows);
        EXPECT_EQ(screen.character_height, c.character_height);
        EXPECT_EQ(screen.cells.size(), static_cast<size_t>(80 * c.rows));
        // The page size must hold every cell at two bytes each, e.g. 80 * 50 * 2 = 8000 bytes for
        // 50 rows.
        EXPECT_GE(BiosWord(0x4C), 80 * c.rows * 2);
    }
}

// The text buffer is read through the CRTC start address, so whatever page the BIOS selects is
// what the snapshot shows.
TEST(TextModeTest, CellsWrittenToTheTextBufferAppearOnScreenFromTheVisiblePage) {
    TestMachine pc;
    platform::VideoBios(0x1202, 0x30);
    platform::VideoBios(0x0003);
    platform::VideoBios(0x1112);  // 50 rows
    const std::string text = "VIZMOR";
    for (size_t i = 0; i < text.size(); ++i) {
        // Row 49, column 74 + i: the last cells of the screen, yellow on blue.
        const uint16_t offset = static_cast<uint16_t>((49 * 80 + 74 + i) * 2);
        // Row 49, column 74 is byte (49 * 80 + 74) * 2 = 7988, the character in the low byte and
        // attribute 1Eh in the high byte.
        platform::WriteWord({platform::kColorTextSegment, offset}, static_cast<uint16_t>(0x1E00 | text[i]));
    }
    machine::vga::TextSnapshot screen = pc->vga->SnapshotText();
    EXPECT_EQ(RowText(screen, 49, 80).substr(74), text);
    EXPECT_EQ(screen.cells[49 * 80 + 74].attribute, 0x1E);
    // 49 * 160 + 148 is the same byte 7988, read back to show the write reached memory unchanged.
    EXPECT_EQ(platform::ReadWord({platform::kColorTextSegment, 49 * 160 + 148}), 0x1E00 | 'V');

    // Page 1 starts one page size further on; selecting it shows its cells instead.
    const uint16_t page_size = BiosWord(0x4C);
    // The word at offset page_size is the first cell of page 1; AX=0501h then selects page 1,
    // which sets byte 62h to 1 and the start offset at 4Eh to page_size.
    platform::WriteWord({platform::kColorTextSegment, page_size}, 0x0700 | 'P');
    platform::VideoBios(0x0501);
    EXPECT_EQ(BiosByte(0x62), 1);
    EXPECT_EQ(BiosWord(0x4E), page_size);
    screen = pc->vga->SnapshotText();
    EXPECT_EQ(screen.cells[0].character, 'P');
}

TEST(TextModeTest, CursorPositionAndShapeFollowTheBiosCalls) {
    TestMachine pc;
    // AH=02h takes the row in DH and the column in DL, so DX=0C27h is row 12, column 39, stored
    // for page 0 at 50h.
    platform::VideoBios(0x0200, 0, 0, 0x0C27);  // row 12, column 39
    machine::vga::TextSnapshot screen = pc->vga->SnapshotText();
    EXPECT_EQ(screen.cursor_row, 12);
    EXPECT_EQ(screen.cursor_column, 39);
    EXPECT_EQ(BiosWord(0x50), 0x0C27);
    EXPECT_EQ(platform::VideoBios(0x0300).dx, 0x0C27);

    // Hiding sets bit 5 of the start line and keeps the shape; showing clears it again.
    const uint16_t shape = platform::VideoBios(0x0300).cx;
    // A fresh machine's cursor shape as AH=03h reports it is start 6, end 7.
    EXPECT_EQ(shape, 0x0607);
    platform::VideoBios(0x0100, 0, shape | 0x2000);
    EXPECT_FALSE(pc->vga->SnapshotText().cursor_visible);
    EXPECT_EQ(platform::VideoBios(0x0300).cx, shape | 0x2000);
    platform::VideoBios(0x0100, 0, shape);
    EXPECT_TRUE(pc->vga->SnapshotText().cursor_visible);

    struct Case {
        uint16_t font_call;
        uint16_t shape;
        int start;
        int end;
    };
    // With emulation on, the set lines are mapped to the cell height as these cases expect, while
    // AH=03h still returns the shape exactly as it was set.
    const Case cases[] = {
        {0, 0x0D0E, 13, 14},      // underline in a 16-line cell
        {0, 0x010E, 1, 15},       // block in a 16-line cell
        {0x1112, 0x0D0E, 6, 7},   // underline in an 8-line cell
        {0x1112, 0x0607, 6, 7},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << std::hex << c.shape);
        // Each case sets mode 3 again first, so a font loaded by an earlier case does not change
        // the cell height of the next one.
        platform::VideoBios(0x0003);
        if (c.font_call != 0) platform::VideoBios(c.font_call);
        platform::VideoBios(0x0100, 0, c.shape);
        screen = pc->vga->SnapshotText();
        EXPECT_EQ(screen.cursor_start, c.start);
        EXPECT_EQ(screen.cursor_end, c.end);
        EXPECT_EQ(platform::VideoBios(0x0300).cx, c.shape);
    }
    // With emulation switched off the lines are taken as they are.
    platform::VideoBios(0x0003);
    EXPECT_EQ(platform::VideoBios(0x1201, 0x34).al(), 0x12);
    platform::VideoBios(0x0100, 0, 0x0607);
    EXPECT_EQ(pc->vga->SnapshotText().cursor_start, 6);
}

// A monochrome adapter starts in mode 7, with its CRTC at 3B4h and its text at segment B000h.
TEST(TextModeTest, MonochromeDisplayAdapterShowsModeSevenFromSegmentB000) {
    TestMachine pc = MachineWith("mono");
    EXPECT_EQ(BiosByte(0x49), 7);
    EXPECT_EQ(BiosWord(0x63), 0x3B4);
    EXPECT_EQ(platform::VideoBios(0x0F00).al(), 7);
    platform::WriteWord({platform::kMonoTextSegment, 0}, 0x0F00 | 'M');
    // With no memory at the colour segment, the read gives FFh.
    EXPECT_EQ(platform::ReadByte({platform::kColorTextSegment, 0}), 0xFF);  // nothing there
    const machine::vga::TextSnapshot screen = pc->vga->SnapshotText();
    EXPECT_TRUE(screen.monochrome);
    EXPECT_EQ(screen.cells[0].character, 'M');
    EXPECT_EQ(screen.cells[0].attribute, 0x0F);
    EXPECT_EQ(screen.rows, 25);
    EXPECT_EQ(screen.character_height, 14);
    // A request for colour mode 3 leaves the mode at 7.
    platform::VideoBios(0x0003);  // it has no colour modes
    EXPECT_EQ(BiosByte(0x49), 7);
}

// Each personality must answer only the BIOS calls its real card would, so software that probes
// for the adapter type classifies it the same way.
TEST(AdapterClassificationTest, EachPersonalityAnswersTheBiosQueriesItsHardwareWould) {
    struct Case {
        const char* adapter;
        bool combination;       // AX=1A00h answered
        uint8_t display_code;   // BL then
        bool cursor_emulation;  // AX=1200h BL=34h answered
        uint8_t ega_memory;     // BL of AH=12h BL=10h
        uint8_t ega_mono;       // BH of it
    };
    const Case cases[] = {
        {"vesa", true, 0x08, true, 3, 0},
        {"vga", true, 0x08, true, 3, 0},
        {"mono", false, 0, false, 0x10, 0},  // a monochrome display adapter: no EGA BIOS
        {"ega", false, 0, false, 3, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.adapter);
        TestMachine pc = MachineWith(c.adapter);
        const platform::Registers combination = platform::VideoBios(0x1A00);
        // AX=1A00h is supported only when AL comes back as 1Ah; BL is checked only then, because
        // it means nothing otherwise.
        EXPECT_EQ(combination.al() == 0x1A, c.combination);
        if (c.combination) {
            EXPECT_EQ(combination.bl(), c.display_code);
        }
        EXPECT_EQ(platform::VideoBios(0x1200, 0x34).al() == 0x12, c.cursor_emulation);
        // AH=12h BL=10h gives the EGA information: BL is the memory code and BH is 0 for a colour
        // display. When the call is not handled, BL keeps the 10h it was given, as the mono case
        // expects.
        const platform::Registers ega = platform::VideoBios(0x1200, 0x10);
        EXPECT_EQ(ega.bl(), c.ega_memory);
        EXPECT_EQ(ega.bh(), c.ega_mono);
    }
}

TEST(AdapterClassificationTest, UnknownPersonalitiesAreRefusedByName) {
    // Names are matched exactly, so "VESA" in capitals is refused.
    EXPECT_TRUE(machine::vga::IsKnownPersonality("vesa"));
    EXPECT_TRUE(machine::vga::IsKnownPersonality("ega"));
    EXPECT_FALSE(machine::vga::IsKnownPersonality("VESA"));
    EXPECT_FALSE(machine::vga::IsKnownPersonality("cga"));
    try {
        // The exception's message must quote the refused name.
        TestMachine pc = MachineWith("cga");
        FAIL() << "an unknown adapter was built";
    } catch (const std::invalid_argument& error) {
        EXPECT_NE(std::string(error.what()).find("\"cga\""), std::string::npos);
    }
}

// Generation lets a viewer redraw only when it has changed: a read of video memory must leave it
// alone, while a write to memory or a cursor move must raise it.
TEST(AdapterClassificationTest, GenerationMovesWhenTheScreenMayHaveChanged) {
    TestMachine pc;
    const uint64_t before = pc->vga->Generation();
    platform::ReadWord({platform::kColorTextSegment, 0});
    EXPECT_EQ(pc->vga->Generation(), before);
    platform::WriteWord({platform::kColorTextSegment, 0}, 0x0741);
    const uint64_t after_write = pc->vga->Generation();
    EXPECT_GT(after_write, before);
    platform::VideoBios(0x0200, 0, 0, 0x0101);
    EXPECT_GT(pc->vga->Generation(), after_write);
}

}  // namespace
