// The bank routines of every chipset: each maps 64 KB window CurrentBank of video memory at
// A000:0000 by the chip's own bank registers, or through the VESA BIOS's window control.
// They write registers only and keep no state.

#include "svga/bank_switching.h"

#include <array>

#include "platform/interrupts.h"
#include "platform/memory.h"
#include "platform/ports.h"
#include "svga/chipsets.h"
#include "svga/video_bios.h"

namespace {

constexpr uint16_t kMiscRead = 0x3CC;
constexpr uint16_t kMiscWrite = 0x3C2;

uint8_t Bank() { return SvgaDriver.CurrentBank; }
bool PlanarMode() { return SvgaDriver.ColorBits == 4; }
// The window number in the units of chips that count planar memory four planes at a time.
uint8_t PlanarBank() { return static_cast<uint8_t>(PlanarMode() ? Bank() << 2 : Bank()); }
uint8_t Byte(unsigned value) { return static_cast<uint8_t>(value); }
// The same nibble for the read window (high) and the write window (low).
uint8_t BothNibbles(uint8_t bank) { return Byte(((bank & 0x0F) << 4) | (bank & 0x0F)); }

void TsengKey() {
    platform::OutPort(0x3BF, 0x03);
    platform::OutPort(0x3D8, 0xA0);
}

// The miscellaneous output register's bit 5, which some chips use as a bank bit.
void SetMiscBit5(bool set) {
    const uint8_t misc = platform::InPort(kMiscRead);
    platform::OutPort(kMiscWrite, Byte((misc & 0xDF) | (set ? 0x20 : 0x00)));
}

void SelectNoBank() {}

void SelectAtiBank() { ModifyReg(kAti, 0xB2, 0xE1, Byte(Bank() << 1)); }

void SelectTridentBank() {
    ModifyReg(kGraphics, 0x06, 0xFF, 0x04);
    platform::OutPort(kSequencer, 0x0B);
    platform::InPort(kSequencer + 1);  // selects the chip's extended register set
    WriteReg(kSequencer, 0x0E, Byte(Bank() ^ 0x02));
}

void SelectGenoaBank() { WriteReg(kSequencer, 0x06, Byte(Bank() | (Bank() << 3) | 0x40)); }

void SelectParadiseBank() {
    WriteReg(kGraphics, 0x0F, 0x05);
    WriteReg(kGraphics, 0x09, Byte(Bank() << 4));
    WriteReg(kGraphics, 0x0F, 0x00);
}

void SelectEt3000Bank() {
    const uint8_t bank = Bank() & 0x07;
    platform::OutPort(0x3CD, Byte(bank | (bank << 3) | 0x40));
}

void SelectEt4000Bank() {
    TsengKey();
    platform::OutPort(0x3CD, BothNibbles(Bank()));
}

void SelectOakBank() { WriteReg(kOak, 0x11, BothNibbles(Bank())); }

void SelectOak87Bank() {
    WriteReg(kOak, 0x23, Bank());
    WriteReg(kOak, 0x24, Bank());
}

void SelectVideo7Bank() {
    const uint8_t bank = Bank() & 0x0F;
    WriteReg(kSequencer, 0x06, 0xEA);
    WriteReg(kSequencer, 0xF9, bank & 0x01);
    ModifyReg(kSequencer, 0xF6, 0xF0, Byte((bank & 0x0C) | ((bank & 0x0C) >> 2)));
    SetMiscBit5((bank & 0x02) != 0);
}

// Bit 0 of the window goes to the miscellaneous output register; the high bits go to bits
// 0-2 of GC 0Dh, the register the later Ahead chip keeps its windows in.
void SelectAheadABank() {
    WriteReg(kGraphics, 0x0F, 0x20);
    SetMiscBit5((Bank() & 0x01) != 0);
    ModifyReg(kGraphics, 0x0D, 0xF8, Byte((Bank() >> 1) & 0x07));
}

void SelectAheadBBank() {
    WriteReg(kGraphics, 0x0F, 0x20);
    WriteReg(kGraphics, 0x0D, Byte((Bank() << 4) | Bank()));
}

void SelectChipTech451Bank() { WriteReg(kExtended, 0x0B, Bank()); }
void SelectChipTech452Bank() { WriteReg(kExtended, 0x10, Byte(Bank() << (PlanarMode() ? 4 : 2))); }
void SelectChipTech453Bank() { WriteReg(kExtended, 0x10, Byte(Bank() << (PlanarMode() ? 6 : 4))); }

// The window position in granularity units for 64 KB window CurrentBank, set for window A
// and window B so that reads and writes address the same memory. A granularity of 0 (which
// no BIOS should report) is taken as 64 KB rather than dividing by it.
void SelectVesaBank() {
    const platform::FarAddress info = SvgaDriver.VesaModeInfoBlock;
    uint16_t granularity_kb = platform::ReadWord({info.segment, static_cast<uint16_t>(info.offset + 4)});
    if (granularity_kb == 0) granularity_kb = 64;
    const uint16_t position = static_cast<uint16_t>((Bank() * 64u) / granularity_kb);
    platform::VideoBios(0x4F05, 0x0000, 0, position);
    platform::VideoBios(0x4F05, 0x0001, 0, position);
}

void SelectMxicBank() { WriteReg(kSequencer, 0xC5, Byte((Bank() << 4) | Bank())); }

void SelectRealtekBank() {
    platform::OutPort(0x3D6, Bank());
    platform::OutPort(0x3D7, Bank());
}

void SelectMatroxBank() {
    const uint8_t old = ReadReg(kOak, 0x09);
    WriteReg(kOak, 0x09, Byte((old & 0xF0) + (PlanarBank() & 0x0F)));
}

// The S3 window's low four bits, with the chip unlocked around the change.
void S3LowBits() {
    WriteReg(kCrtc, 0x38, 0x48);
    ModifyReg(kCrtc, 0x31, 0xFF, 0x09);
    const uint8_t old = ReadReg(kCrtc, 0x35);
    WriteReg(kCrtc, 0x35, Byte((old & 0xF0) + (PlanarBank() & 0x0F)));
}

void SelectS3Bank() {
    S3LowBits();
    WriteReg(kCrtc, 0x38, 0x00);
}

// The later S3 chips keep two more window bits in CRTC 51h, behind a second key.
void SelectS3ExtendedBank() {
    S3LowBits();
    WriteReg(kCrtc, 0x39, 0xA5);
    const uint8_t old = ReadReg(kCrtc, 0x51);
    WriteReg(kCrtc, 0x51, Byte((old & 0xF3) + ((PlanarBank() >> 2) & 0x0C)));
    WriteReg(kCrtc, 0x39, 0x5A);
    WriteReg(kCrtc, 0x38, 0x00);
}

void SelectCompaqBank() {
    WriteReg(kGraphics, 0x45, Byte(Bank() << 4));
    const bool split = (ReadReg(kGraphics, 0x40) & 0x01) != 0;
    WriteReg(kGraphics, 0x46, Byte((Bank() << 4) + (split ? 8 : 0)));
}

void SelectAdvanceLogicBank() {
    platform::OutPort(0x3D7, Bank());
    platform::OutPort(0x3D6, Bank());
}

// Indexed by ChipsetId.
constexpr std::array<SelectBankRoutine, kChipsetCount> kRoutines = {
    SelectNoBank,            // 0
    SelectNoBank,            // 1
    SelectNoBank,            // 2
    SelectNoBank,            // 3
    SelectAtiBank,           // 4
    SelectTridentBank,       // 5
    SelectGenoaBank,         // 6
    SelectParadiseBank,      // 7
    SelectEt3000Bank,        // 8
    SelectEt4000Bank,        // 9
    SelectEt4000Bank,        // 10
    SelectNoBank,            // 11 OAK 37
    SelectOakBank,           // 12
    SelectVideo7Bank,        // 13
    SelectAheadABank,        // 14
    SelectAheadBBank,        // 15
    SelectChipTech451Bank,   // 16
    SelectChipTech452Bank,   // 17
    SelectChipTech453Bank,   // 18
    SelectVesaBank,          // 19
    SelectEt4000Bank,        // 20
    SelectOakBank,           // 21
    SelectMxicBank,          // 22
    SelectRealtekBank,       // 23
    SelectMatroxBank,        // 24
    SelectOakBank,           // 25
    SelectOakBank,           // 26
    SelectOak87Bank,         // 27
    SelectS3Bank,            // 28
    SelectS3Bank,            // 29
    SelectS3ExtendedBank,    // 30
    SelectS3ExtendedBank,    // 31
    SelectS3ExtendedBank,    // 32
    SelectS3ExtendedBank,    // 33
    SelectCompaqBank,        // 34
    SelectNoBank,            // 35 ChipTech 450
    SelectChipTech451Bank,   // 36
    SelectChipTech451Bank,   // 37
    SelectChipTech451Bank,   // 38
    SelectChipTech453Bank,   // 39
    SelectChipTech453Bank,   // 40
    SelectChipTech453Bank,   // 41
    SelectChipTech453Bank,   // 42
    SelectChipTech453Bank,   // 43
    SelectAdvanceLogicBank,  // 44
};

}  // namespace

SelectBankRoutine BankRoutineFor(uint16_t chipset) {
    return chipset < kRoutines.size() ? kRoutines[chipset] : SelectNoBank;
}
