// Driver start-up (options and adapter classification), the queries, and the text palette.

#include <algorithm>

#include "platform/dos.h"
#include "platform/interrupts.h"
#include "platform/memory.h"
#include "svga/bank_switching.h"
#include "svga/chipsets.h"
#include "svga/detection.h"
#include "svga/private/driver_state.h"
#include "svga/mode_tables.h"
#include "svga/svga_driver.h"
#include "svga/video_bios.h"
#include "textui/text_strings.h"

// Holds all driver state; ResetSvgaDriver replaces it with a default-constructed value before
// options and detection fill it in.
SvgaDriverState SvgaDriver;

namespace {

// ClassifyForced stores this for forced chipsets. It is overwritten afterwards for forced EGA and
// VGA, but kept for the other forced numbers.
constexpr uint16_t kForcedMemoryKb = 61440;  // F000h: lets every mode pass the memory test

// Both tables share one buffer: 768 DAC bytes (256 registers × RGB) at offset 0, then 17
// palette-register bytes at offset 768.
constexpr uint32_t kDacTableBytes = 256 * 3;
constexpr uint32_t kPaletteRegisterBytes = 17;

// DefaultDacTable: the 64 EGA colours (rgbRGB bits), the rest black; then
// TextPaletteRegisters: the 16 palette registers of the text colours and the overscan.
void FillPaletteTables(uint8_t* tables) {
    for (int i = 0; i < 64; ++i) {
        // Each channel takes 42 from its primary bit and 21 from its secondary bit. For example, i
        // = 3Fh gives 63 in all three channels, and i = 14h gives red 42, green 21, blue 0.
        tables[i * 3] = static_cast<uint8_t>(42 * ((i >> 2) & 1) + 21 * ((i >> 5) & 1));
        tables[i * 3 + 1] = static_cast<uint8_t>(42 * ((i >> 1) & 1) + 21 * ((i >> 4) & 1));
        tables[i * 3 + 2] = static_cast<uint8_t>(42 * (i & 1) + 21 * ((i >> 3) & 1));
    }
    static constexpr uint8_t kTextPaletteRegisters[kPaletteRegisterBytes] = {
        0x00, 0x01, 0x02, 0x03, 0x04, 0x05, 0x14, 0x07, 0x38,
        0x39, 0x3A, 0x3B, 0x3C, 0x3D, 0x3E, 0x3F, 0x00};
    std::copy(std::begin(kTextPaletteRegisters), std::end(kTextPaletteRegisters), tables + kDacTableBytes);
}

// The table is passed as segment and offset; table_offset 0 selects the DAC table and
// kDacTableBytes selects the palette registers.
void CallWithTable(uint16_t ax, uint16_t bx, uint16_t cx, uint32_t table_offset) {
    platform::VideoBios(ax, bx, cx, static_cast<uint16_t>(SvgaDriver.PaletteTables.offset + table_offset),
                        SvgaDriver.PaletteTables.segment);
}

void ReadOptions() {
    SvgaDriver.ForcedChipset = 0;
    for (std::string argument : platform::ProgramArguments()) {
        UpCaseString(argument);
        // A shorter argument yields itself, so it cannot match a nine-character prefix.
        // "/CHIPSET=5" yields "5" after position 9. ForcedChipset 0 means the adapter is
        // classified from the BIOS.
        const std::string prefix = argument.substr(0, 9);
        if (prefix == "/SKIPVESA") SvgaDriver.SkipVesa = true;
        if (prefix == "/CHIPSET=" || prefix == "/CHIPSET:") {
            SvgaDriver.ForcedChipset = static_cast<uint16_t>(StrToNum(argument.substr(std::min<size_t>(9, argument.size()))));
        }
    }
}

enum class AdapterClass { kNone, kEga, kVga, kProbe, kForced };

// The display combination call, else the VGA cursor-emulation call, else the EGA
// information call.
AdapterClass ClassifyFromBios() {
    const platform::Registers combination = platform::VideoBios(0x1A00);
    if (combination.al() == 0x1A) {
        const uint8_t display = combination.bl();
        // Display codes 0–2 give no usable adapter, 3–5 give EGA, 6–9 and anything above 0Ch are
        // probed, and 0Ah–0Ch are treated as plain VGA.
        if (display < 3) return AdapterClass::kNone;
        if (display <= 5) return AdapterClass::kEga;
        if (display <= 9) return AdapterClass::kProbe;
        if (display <= 0x0C) return AdapterClass::kVga;  // MCGA
        return AdapterClass::kProbe;
    }
    if (platform::VideoBios(0x1200, 0x0034).al() == 0x12) return AdapterClass::kProbe;
    if (platform::VideoBios(0x1200, 0x0010).bl() == 0x10) return AdapterClass::kNone;
    return AdapterClass::kEga;
}

AdapterClass ClassifyForced(uint16_t forced) {
    // Depth and memory are set before the class is chosen, so every forced value gets 24 bits.
    // Numbers above 44 are treated as forced VGA.
    SvgaDriver.MaxColorBits = 24;
    SvgaDriver.VideoMemoryKb = kForcedMemoryKb;
    if (forced == kChipsetReserved) return AdapterClass::kNone;
    if (forced == kChipsetEga) return AdapterClass::kEga;
    if (forced == kChipsetVga || forced > kChipsetLast) return AdapterClass::kVga;
    return AdapterClass::kForced;
}

void AppendModes(std::span<const ModeEntry> modes) {
    for (const ModeEntry& entry : modes) {
        // Copying stops at the first zero-numbered entry or when the table is full. A terminator
        // then always follows the last entry, which needs a slot at index kModeTableSize.
        if (entry.Number == 0 || SvgaDriver.ModeCount >= kModeTableSize) break;
        SvgaDriver.ModeTable[SvgaDriver.ModeCount++] = entry;
    }
    SvgaDriver.ModeTable[SvgaDriver.ModeCount] = ModeEntry{};
}

}  // namespace

void ResetSvgaDriver() {
    // The standard modes go in first, and the VESA table starts as the stock VESA list. A forced
    // chipset 19 therefore offers that list, because BuildVesaModeTable only runs when ProbeVesa
    // succeeds.
    SvgaDriver = SvgaDriverState{};
    SvgaDriver.VesaChipsetName = ChipsetDisplayName(kChipsetVesa);
    AppendModes(StandardModes());
    std::copy(ChipsetModes(kChipsetVesa).begin(), ChipsetModes(kChipsetVesa).end(),
              SvgaDriver.VesaModeTable.begin());
    // The BIOS fills these buffers; they live in the program's data segment.
    if (!platform::StaticAllocate(256, SvgaDriver.VesaInfoBlock) ||
        !platform::StaticAllocate(256, SvgaDriver.VesaModeInfoBlock) ||
        !platform::StaticAllocate(kDacTableBytes + kPaletteRegisterBytes, SvgaDriver.PaletteTables)) {
        platform::WriteStandardOutput("The graphics driver has no room for its buffers\r\n");
        platform::Terminate(1);
    }
    // The palette tables are filled once here. RestorePalette later only hands them to the BIOS.
    FillPaletteTables(platform::ConventionalPointer(SvgaDriver.PaletteTables, kDacTableBytes + kPaletteRegisterBytes));
}

void DriverInit() {
    // The order matters: the reset clears ForcedChipset and SkipVesa before ReadOptions sets them.
    ResetSvgaDriver();
    ReadOptions();
    InitAdapter(SvgaDriver.ForcedChipset);
}

void InitAdapter(uint16_t forced_chipset) {
    // Mode 7 marks a monochrome display, which makes RestorePalette do nothing.
    if (GetBiosVideoMode() == 7) SvgaDriver.ColorDisplay = false;
    const AdapterClass adapter = forced_chipset == 0 ? ClassifyFromBios() : ClassifyForced(forced_chipset);
    switch (adapter) {
        case AdapterClass::kNone:
            SvgaDriver.Chipset = kChipsetNone;
            break;
        case AdapterClass::kEga: {
            const uint8_t memory = platform::VideoBios(0x1200, 0x0010).bl();
            // The low three bits of BL count 64 KB steps: 3 gives 256 KB.
            SvgaDriver.VideoMemoryKb = static_cast<uint16_t>(64 * ((memory & 7) + 1));
            SvgaDriver.Chipset = kChipsetEga;
            // The EGA modes are appended after these first two standard entries.
            SvgaDriver.ModeCount = 2;  // 0Dh and 10h only
            SvgaDriver.ModeTable[2] = ModeEntry{};
            break;
        }
        case AdapterClass::kVga:
            SvgaDriver.Chipset = kChipsetVga;
            SvgaDriver.VideoMemoryKb = 256;
            break;
        case AdapterClass::kProbe:
            // Set before probing so that, if no probe recognises a chip, the result stays chipset
            // 3 with 256 KB.
            SvgaDriver.VideoMemoryKb = 256;
            DetectChipset();
            break;
        case AdapterClass::kForced:
            SvgaDriver.Chipset = forced_chipset;  // trusted: no probe confirms it
            break;
    }
    // Called after every class, so chipsets 0 and 2 also get a routine.
    SvgaDriver.SelectBank = BankRoutineFor(SvgaDriver.Chipset);
    if (SvgaDriver.Chipset == kChipsetVesa) {
        AppendModes(SvgaDriver.VesaModeTable);
    } else {
        AppendModes(ChipsetModes(SvgaDriver.Chipset));
    }
}

uint16_t GetChipset() { return SvgaDriver.Chipset; }

std::string GetChipsetName() {
    return SvgaDriver.Chipset == kChipsetVesa ? SvgaDriver.VesaChipsetName : ChipsetDisplayName(SvgaDriver.Chipset);
}

uint16_t GetVideoMemoryKb() { return SvgaDriver.VideoMemoryKb; }
uint8_t GetMaxColorBits() { return SvgaDriver.MaxColorBits; }
// The top bit of AL is dropped, so only the mode number is compared.
uint8_t GetBiosVideoMode() { return platform::VideoBios(0x0F00).al() & 0x7F; }

uint16_t ModeCount() { return SvgaDriver.ModeCount; }
// An index past the table reads the terminating entry rather than memory beyond it.
static const ModeEntry& EntryAt(uint16_t index) {
    return SvgaDriver.ModeTable[std::min<uint16_t>(index, kModeTableSize)];
}
uint16_t ModeNumberAt(uint16_t index) { return EntryAt(index).Number; }
uint16_t ModeWidthAt(uint16_t index) { return EntryAt(index).Width; }
uint16_t ModeHeightAt(uint16_t index) { return EntryAt(index).Height; }
uint8_t ModeBitsAt(uint16_t index) { return EntryAt(index).ColorBits; }

// Returns 1 when the last mode set did not fail, and 0 otherwise.
uint8_t ModeSetOk() { return SvgaDriver.ModeSetFailed ? 0 : 1; }
void ClearModeSetFailure() { SvgaDriver.ModeSetFailed = false; }
uint16_t GetBytesPerLine() { return SvgaDriver.BytesPerLine; }

void RestorePalette() {
    if (!SvgaDriver.ColorDisplay) return;
    // Chipsets 0 to 2 skip the DAC load and only get the palette registers.
    if (SvgaDriver.Chipset >= kChipsetVga) {
        platform::VideoBios(0x1013, 0x0000);  // colour paging: 4 pages of 64 registers
        CallWithTable(0x1012, 0, 256, 0);  // all 256 DAC registers
    }
    CallWithTable(0x1002, 0, 0, kDacTableBytes);  // palette registers and overscan
}
