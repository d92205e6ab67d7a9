// SetVideoMode: the mode's fields from ModeTable, then the switch by chipset and mode
// number, first matching row.

#include "platform/interrupts.h"
#include "platform/memory.h"
#include "platform/ports.h"
#include "svga/chipsets.h"
#include "svga/private/driver_state.h"
#include "svga/svga_driver.h"
#include "svga/video_bios.h"

namespace {

constexpr uint16_t kVesaSuccess = 0x004F;

const ModeEntry* FindMode(uint16_t mode) {
    for (const ModeEntry& entry : SvgaDriver.ModeTable) {
        if (entry.Number == 0) break;
        if (entry.Number == mode) return &entry;
    }
    return nullptr;
}

// Bytes a pixel takes in a line, by the bits it is stored in.
int BytesPerPixel(uint8_t storage_bits) {
    switch (storage_bits) {
        case 15: case 16: return 2;
        case 24: return 3;
        case 32: return 4;
        default: return 1;  // 4-bit planar modes count one byte a pixel here too
    }
}

void SetBiosMode(uint8_t mode) { platform::VideoBios(mode); }

// ATI: the BIOS mode query answers BP other than FFFFh for a mode it has.
bool SwitchAti(uint16_t mode) {
    platform::Registers registers;
    registers.ax = static_cast<uint16_t>(0x1200 | (mode & 0xFF));
    registers.bx = 0x5506;
    registers.bp = 0xFFFF;
    registers.si = 0;
    platform::Interrupt(0x10, registers);
    if (registers.bp == 0xFFFF) return false;
    SetBiosMode(static_cast<uint8_t>(mode));
    return true;
}

// Compaq: the mode, then the extended registers unlocked and the packed-pixel path on.
bool SwitchCompaq(uint16_t mode) {
    platform::VideoBios(mode);
    ModifyReg(kGraphics, 0x0F, 0xF0, 0x05);
    ModifyReg(kGraphics, 0x10, 0xFF, 0x08);
    if (SvgaDriver.ColorBits > 4 && mode > 0x13) {
        ModifyReg(kGraphics, 0x40, 0xFF, 0x01);
        ModifyReg(kSequencer, 0x04, 0xFF, 0x02);
    }
    return true;
}

bool SwitchMatrox(uint16_t mode) {
    return platform::VideoBios(static_cast<uint16_t>(0xBD00 | (mode & 0xFF))).ax != 0xFFFF;
}

bool SwitchTsengHiColor(uint16_t mode) {
    return platform::VideoBios(0x10F0, mode & 0xFF).ax == 0x0010;
}

// VESA: the mode information gives the real pitch and storage bits, then the switch.
bool SwitchVesa(uint16_t mode) {
    const platform::FarAddress info = SvgaDriver.VesaModeInfoBlock;
    CallVideoBiosWithBuffer(0x4F01, mode, info.segment, info.offset);
    SvgaDriver.BytesPerLine = platform::ReadWord({info.segment, static_cast<uint16_t>(info.offset + 16)});
    SvgaDriver.StorageBits = platform::ReadByte({info.segment, static_cast<uint16_t>(info.offset + 25)});
    return platform::VideoBios(0x4F02, mode).ax == kVesaSuccess;
}

// A HiColor DAC's hidden command register back to 0: one read of 3C8h and four of 3C6h
// open it, a read of 3C8h closes it.
void ClearHiddenDacCommand() {
    platform::InPort(0x3C8);
    for (int i = 0; i < 4; ++i) platform::InPort(0x3C6);
    platform::OutPort(0x3C6, 0);
    platform::InPort(0x3C8);
}

bool SwitchS3(uint16_t mode) {
    if (platform::VideoBios(0x4F02, mode).ax != kVesaSuccess) {
        ClearHiddenDacCommand();
        return false;
    }
    ModifyReg(kCrtc, 0x55, static_cast<uint8_t>(~0x30), 0);
    ModifyReg(kCrtc, 0x50, static_cast<uint8_t>(~0xF0), 0);
    if (SvgaDriver.ColorBits == 15 || SvgaDriver.ColorBits == 16) {
        ModifyReg(kCrtc, 0x45, 0xFF, 0x04);
        ModifyReg(kCrtc, 0x50, static_cast<uint8_t>(~0x10), 0x10);
    } else if (SvgaDriver.ColorBits == 24) {
        ModifyReg(kCrtc, 0x45, 0xFF, 0x08);
        ModifyReg(kCrtc, 0x50, static_cast<uint8_t>(~0x30), 0x30);
    }
    return true;
}

bool Switch(uint16_t mode) {
    const uint16_t chipset = SvgaDriver.Chipset;
    if (chipset == kChipsetAti) return SwitchAti(mode);
    if (chipset == kChipsetCompaq) return SwitchCompaq(mode);
    if (mode < 0x100 && chipset == kChipsetMatrox && mode > 0x13) return SwitchMatrox(mode);
    if (mode < 0x100) {
        SetBiosMode(static_cast<uint8_t>(mode));
        return true;
    }
    if (chipset == kChipsetTsengHiColor || chipset == kChipsetTseng24Bit) return SwitchTsengHiColor(mode);
    if (chipset == kChipsetVesa) return SwitchVesa(mode);
    if (chipset >= kChipsetS3First && chipset <= kChipsetS3Last) return SwitchS3(mode);
    return false;  // no way to reach an extended mode on this chipset
}

}  // namespace

void SetVideoMode(uint16_t mode) {
    SvgaDriver.CurrentBank = 0;
    SvgaDriver.ModeSetFailed = false;
    const ModeEntry* entry = FindMode(mode);
    if (entry == nullptr) {
        SvgaDriver.ModeSetFailed = true;
        return;
    }
    // The fields describe the requested mode before the hardware is touched, and stay so
    // when the switch fails.
    SvgaDriver.ModeNumber = entry->Number;
    SvgaDriver.ModeWidth = entry->Width;
    SvgaDriver.ModeHeight = entry->Height;
    SvgaDriver.ColorBits = entry->ColorBits;
    SvgaDriver.StorageBits = entry->StorageBits != 0 ? entry->StorageBits : entry->ColorBits;
    // A 24-bit mode kept in four bytes a pixel has lines of four bytes a pixel: counted at
    // three, each line would overwrite the end of the one before.
    SvgaDriver.BytesPerLine = entry->BytesPerLine != 0
                                  ? entry->BytesPerLine
                                  : static_cast<uint16_t>(entry->Width * BytesPerPixel(SvgaDriver.StorageBits));
    if (!Switch(mode)) SvgaDriver.ModeSetFailed = true;
}
