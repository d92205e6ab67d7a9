/*
 * Recognises one super-VGA family per probe by poking its registers, ports or video BIOS, and on a
 * match records the chipset number and video memory in SvgaDriver, plus colour depth and revision
 * where the chip reports them. Most probes follow one pattern: a lock or writability test built on
 * the register helpers, then a two-bit field or nibble decoded to kilobytes. The probes built on
 * LockOpens save their lock register first and write it back whatever the outcome. DetectChipset
 * runs these probes in a fixed order and stops at the first one that moves Chipset off 3.
 */
#include "svga/chip_probes.h"

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <string>

#include "platform/interrupts.h"
#include "platform/memory.h"
#include "platform/ports.h"
#include "svga/hicolor_dac.h"
#include "svga/private/driver_state.h"
#include "svga/register_probes.h"
#include "svga/video_bios.h"

namespace {


// Stores only the chipset number and memory size; MaxColorBits keeps whatever value it had, so
// each probe that knows a depth sets it afterwards.
void Found(uint16_t chipset, uint16_t memory_kb) {
    SvgaDriver.Chipset = chipset;
    SvgaDriver.VideoMemoryKb = memory_kb;
}

// Bits `first` to `first` + 1 of a register.
uint8_t TwoBits(uint8_t value, int first) { return static_cast<uint8_t>((value >> first) & 0x03); }

// 256, 512, 1024 or 2048 KB by a two-bit field.
uint16_t QuarterToTwoMegabytes(uint8_t field) { return static_cast<uint16_t>(256u << field); }

// The text `text` in the video BIOS at `offset`.
bool BiosHolds(uint16_t offset, const std::string& text) {
    // Compares byte by byte and stops at the first mismatch; an empty text matches at any offset.
    for (std::size_t i = 0; i < text.size(); ++i) {
        const uint8_t byte = platform::ReadByte({platform::kVideoRomSegment, static_cast<uint16_t>(offset + i)});
        if (byte != static_cast<uint8_t>(text[i])) return false;
    }
    return true;
}

// The ways a lock test recognises a chip: with the lock register at `locked` the test
// register is not writable, with it at `unlocked` it is.
bool LockOpens(uint16_t lock_port, uint8_t lock_index, uint8_t locked, uint8_t unlocked, uint16_t test_port,
               uint8_t test_index) {
    // The first check must fail while locked, so a register that is always writable is not taken
    // for this chip. After a pass the lock stays at `unlocked`, and callers write back their saved
    // value.
    WriteReg(lock_port, lock_index, locked);
    if (RegBitsWritable(test_port, test_index, 0xFF)) return false;
    WriteReg(lock_port, lock_index, unlocked);
    return RegBitsWritable(test_port, test_index, 0xFF);
}

// Passed to BanksDistinct as the bank routine, so the Paradise probe can compare what appears at
// bank 1 with bank 0.
void ParadiseBank(uint8_t bank) { WriteReg(kGraphics, 0x09, bank); }

}  // namespace

// Clears bit 4 of CRTC 1Ah, expects CRTC 19h to refuse the 0xCF mask, then sets bit 4 and expects
// both 19h and 1Ah to accept their masks. The lock register is restored on both outcomes.
bool ProbeAdvanceLogic() {
    const uint8_t saved = ReadReg(kCrtc, 0x1A);
    bool found = false;
    ClearRegBits(kCrtc, 0x1A, 0x10);
    if (!RegBitsWritable(kCrtc, 0x19, 0xCF)) {
        SetRegBits(kCrtc, 0x1A, 0x10);
        found = RegBitsWritable(kCrtc, 0x19, 0xCF) && RegBitsWritable(kCrtc, 0x1A, 0x3F);
    }
    // For example, a field of 1 in CRTC 1Eh gives 256 << 1 = 512 KB.
    if (found) Found(44, QuarterToTwoMegabytes(TwoBits(ReadReg(kCrtc, 0x1E), 0)));
    WriteReg(kCrtc, 0x1A, saved);
    return found;
}

// Recognised only by two ROM texts; the character at ROM offset 43h then selects a revision from 0
// to 8, and that revision selects the memory rule below.
bool ProbeAti() {
    if (!BiosHolds(0x31, "761295520") || !BiosHolds(0x40, "31")) return false;
    SvgaDriver.Chipset = 4;
    const char revision = static_cast<char>(platform::ReadByte({platform::kVideoRomSegment, 0x43}));
    switch (revision) {
        case '1': SvgaDriver.ChipRevision = 0; break;
        case '2': SvgaDriver.ChipRevision = 1; break;
        case '3': SvgaDriver.ChipRevision = 2; break;
        case '4': SvgaDriver.ChipRevision = 3; break;
        case '6':
        case 'a':
        case 'c': {
            // Only the low ten bits of the port word count. 0x2F7 gives revision 6 and 24-bit
            // colour, 0x177 gives 7, 0x017 gives 8, and anything else gives 5.
            const uint16_t id = platform::InPortWord(0xFAEE) & 0x03FF;
            SvgaDriver.ChipRevision = id == 0x2F7 ? 6 : id == 0x177 ? 7 : id == 0x017 ? 8 : 5;
            if (id == 0x2F7) SvgaDriver.MaxColorBits = 24;
            break;
        }
        default: SvgaDriver.ChipRevision = 4; break;
    }
    uint16_t memory = 256;
    const uint8_t revision_number = SvgaDriver.ChipRevision;
    // Revisions 0 and 1 read bit 5 of register BBh, revision 2 reads bit 4 of B0h, and revisions 3
    // and 4 read bits 3–4 of B0h, where 0 gives 256, 2 gives 512, and 1 or 3 give 1024.
    if (revision_number <= 1) {
        if (ReadReg(kAti, 0xBB) & 0x20) memory = 512;
    } else if (revision_number == 2) {
        if (ReadReg(kAti, 0xB0) & 0x10) memory = 512;
    } else if (revision_number <= 4) {
        const uint8_t field = static_cast<uint8_t>((ReadReg(kAti, 0xB0) >> 3) & 0x03);
        memory = field == 0 ? 256 : field == 2 ? 512 : 1024;
    } else {
        // Revisions 5 to 8 shift 512 by bits 2–3 of the port word: a field of 2 gives 2048 KB.
        memory = static_cast<uint16_t>(512u << TwoBits(static_cast<uint8_t>(platform::InPortWord(0x36EE)), 2));
    }
    SvgaDriver.VideoMemoryKb = memory;
    const bool hicolor_bios = (platform::ReadByte({platform::kVideoRomSegment, 0x44}) & 0x80) != 0;
    // Raises the depth to 15 but never lowers it, so the 24 set for revision 6 survives.
    if (hicolor_bios && SvgaDriver.MaxColorBits <= 15) SvgaDriver.MaxColorBits = 15;
    return true;
}

bool ProbeChipsAndTechnologies() {
    // A chip is present only if AL comes back as 5Fh. The high nibble of BL then indexes the model
    // table, and nibbles 12 to 15 fall back to chipset 39.
    const platform::Registers answer = platform::VideoBios(0x5F00, 0);
    if (answer.al() != 0x5F) return false;
    constexpr uint16_t kByModel[] = {16, 17, 36, 18, 35, 37, 38, 40, 39, 41, 42, 43};
    const uint8_t model = answer.bl() >> 4;
    const uint16_t chipset = model < std::size(kByModel) ? kByModel[model] : 39;
    // 0 gives 256 KB, 1 gives 512, and 2 or 3 give 1024.
    const uint8_t field = TwoBits(ReadReg(kExtended, 0x04), 0);
    Found(chipset, field == 0 ? 256 : field == 1 ? 512 : 1024);
    return true;
}

bool ProbeCompaq() {
    const uint8_t saved = ReadReg(kGraphics, 0x0F);
    const bool found = LockOpens(kGraphics, 0x0F, 0x00, 0x05, kGraphics, 0x45);
    if (found) {
        uint16_t memory = 0;
        // When bits 3–5 and 7 of register 0Ch read 0x30, the size comes from register 54h after
        // 0Fh is written to the lock: 2 gives 512, 8 gives 2048 and any other value 1024.
        // Otherwise the BIOS answer decides, with CH bit 6 meaning 256 KB.
        if ((ReadReg(kGraphics, 0x0C) & 0xB8) == 0x30) {
            WriteReg(kGraphics, 0x0F, 0x0F);
            const uint8_t size = ReadReg(kGraphics, 0x54);
            memory = size == 2 ? 512 : size == 8 ? 2048 : 1024;
        } else {
            const platform::Registers answer = platform::VideoBios(0xBF03, 0, 0);
            memory = (answer.ch() & 0x40) ? 256 : 512;
        }
        Found(34, memory);
    }
    WriteReg(kGraphics, 0x0F, saved);
    return found;
}

bool ProbeTrident() {
    platform::OutPort(kSequencer, 0x0B);
    // The version is the data byte read straight after index 0Bh is selected; only 2 to 6 are
    // accepted.
    const uint8_t version = platform::InPort(kSequencer + 1);
    if (version < 2 || version > 6) return false;
    uint16_t memory = 256;
    const uint8_t field = ReadReg(kCrtc, 0x1F);
    if (version >= 3) {
        // Versions 3 and up count quarter megabytes from bits 0–1, so a field of 2 gives 768 KB.
        // Version 2 only tells 256 from 512 by bit 1.
        memory = static_cast<uint16_t>(256 * (TwoBits(field, 0) + 1));
    } else if (field & 0x02) {
        memory = 512;
    }
    Found(5, memory);
    if (DetectHiColorDac()) SvgaDriver.MaxColorBits = 16;
    return true;
}

bool ProbeVideo7() {
    if (platform::VideoBios(0x6F00, 0).bx != 0x5637) return false;
    const platform::Registers answer = platform::VideoBios(0x6F07);
    // Only the low seven bits of AH count; any value above 1 means 512 KB.
    Found(13, (answer.ah() & 0x7F) > 1 ? 512 : 256);
    return true;
}

bool ProbeGenoa() {
    // There is no memory field, so a match is always recorded as 512 KB.
    if (!RegTakesMask(kCrtc, 0x2E, 0x03) || !RegTakesMask(kSequencer, 0x06, 0x3F)) return false;
    Found(6, 512);
    return true;
}

bool ProbeParadise() {
    // Index 09h must read 0 before anything is written. The value 05h written to 0Fh stays in
    // place, whether the bank test that follows passes or fails.
    if (ReadReg(kGraphics, 0x09) != 0) return false;
    WriteReg(kGraphics, 0x0F, 0x05);
    if (!BanksDistinct(ParadiseBank, 1, 0)) return false;
    Found(7, (ReadReg(kGraphics, 0x0B) & 0x80) ? 512 : 256);
    if (DetectHiColorDac()) SvgaDriver.MaxColorBits = 15;
    return true;
}

bool ProbeMxic() {
    const uint8_t saved = ReadReg(kSequencer, 0xA7);
    const bool found = LockOpens(kSequencer, 0xA7, 0x00, 0x87, kSequencer, 0xC5);
    // Bits 2–3 of register C2h, so a field of 3 gives 2048 KB.
    if (found) Found(22, QuarterToTwoMegabytes(TwoBits(ReadReg(kSequencer, 0xC2), 2)));
    WriteReg(kSequencer, 0xA7, saved);
    return found;
}

bool ProbeTseng() {
    bool et4000 = false;
    // CRTC 33h taking its mask selects the 1 MB branch, which writes 03h to port 3BFh and A0h to
    // 3D8h before port 3CDh must take every bit. CRTC 25h taking its mask selects the 512 KB
    // branch, where 3CDh only needs its low six bits.
    if (RegTakesMask(kCrtc, 0x33, 0x0F)) {
        platform::OutPort(0x3BF, 0x03);
        platform::OutPort(0x3D8, 0xA0);
        if (!PortTakesMask(0x3CD, 0xFF)) return false;
        et4000 = true;
    } else if (RegTakesMask(kCrtc, 0x25, 0x1F)) {
        if (!PortTakesMask(0x3CD, 0x3F)) return false;
    } else {
        return false;
    }
    if (!et4000) {
        Found(8, 512);
        return true;
    }
    Found(9, 1024);
    const platform::Registers answer = platform::VideoBios(0x10F1);
    // Only AX = 0010h with a nonzero BL refines chipset 9: BL 1 or 2 gives chipset 10 with 16
    // bits, and 3 gives chipset 20 with 24 bits. Any other BL keeps chipset 9 with the existing
    // depth.
    if (answer.ax == 0x0010 && answer.bl() != 0) {
        if (answer.bl() == 1 || answer.bl() == 2) {
            SvgaDriver.Chipset = 10;
            SvgaDriver.MaxColorBits = 16;
        } else if (answer.bl() == 3) {
            SvgaDriver.Chipset = 20;
            SvgaDriver.MaxColorBits = 24;
        }
    }
    return true;
}

bool ProbeRealtek() {
    if (!RegBitsWritable(kCrtc, 0x1F, 0x3F) || !PortBitsWritable(0x3D6, 0x0F) || !PortBitsWritable(0x3D7, 0x0F)) {
        return false;
    }
    // The revision is the top two bits of CRTC 1Ah. Revision 0 counts the size codes differently:
    // code 2 means 768 KB there, but 1024 on later revisions.
    SvgaDriver.ChipRevision = static_cast<uint8_t>(ReadReg(kCrtc, 0x1A) >> 6);
    const bool first_revision = SvgaDriver.ChipRevision == 0;
    uint16_t memory = 256;
    // Codes 0 and 4 to 15 leave the default of 256 KB.
    switch (ReadReg(kCrtc, 0x1E) & 0x0F) {
        case 1: memory = 512; break;
        case 2: memory = first_revision ? 768 : 1024; break;
        case 3: memory = first_revision ? 1024 : 2048; break;
        default: break;
    }
    Found(23, memory);
    if (DetectHiColorDac()) SvgaDriver.MaxColorBits = 16;
    return true;
}

bool ProbeS3() {
    WriteReg(kCrtc, 0x38, 0x00);
    // CRTC 35h must refuse writes with 38h cleared and accept them with 48h written. The second
    // write is not undone, even when the later check fails.
    if (RegBitsWritable(kCrtc, 0x35, 0x0F)) return false;
    WriteReg(kCrtc, 0x38, 0x48);  // left unlocked
    if (!RegBitsWritable(kCrtc, 0x35, 0x0F)) return false;
    const uint8_t id = ReadReg(kCrtc, 0x30);
    SvgaDriver.ChipRevision = id;
    uint16_t chipset = 28;
    uint8_t bits = 8;
    // The order of the tests matters: ids below 81h also land in the "up to 95h" branch as chipset
    // 30. Ids A9h–AFh, B1h–BFh and E0h upwards match no branch and keep chipset 28 with 8 bits.
    if (id == 0x81) {
        chipset = 28;
    } else if (id == 0x82) {
        chipset = 29;
        bits = 15;
    } else if (id <= 0x95) {
        chipset = 30;
        bits = 16;
    } else if (id <= 0xA8) {
        chipset = 31;
        bits = 16;
    } else if (id == 0xB0) {
        chipset = 30;
        bits = 16;
    } else if (id >= 0xC0 && id <= 0xCF) {
        chipset = 32;
        bits = 24;
    } else if (id >= 0xD0 && id <= 0xDF) {
        chipset = 33;
        bits = 24;
    }
    const uint8_t configuration = ReadReg(kCrtc, 0x36);
    uint16_t memory = 512;
    // Bit 5 of CRTC 36h set means 512 KB. Clear means 1024, or for ids from 90h up it comes from
    // bits 6–7 via the table: 0 gives 4096 and 3 gives 1024.
    if ((configuration & 0x20) == 0) {
        memory = 1024;
        if (id >= 0x90) {
            constexpr uint16_t kBySize[] = {4096, 3072, 2048, 1024};
            memory = kBySize[TwoBits(configuration, 6)];
        }
    }
    Found(chipset, memory);
    SvgaDriver.MaxColorBits = bits;
    return true;
}

bool ProbeMatrox() {
    bool found = false;
    // Every segment is read, even after a match, and any one hit is enough.
    for (const uint16_t segment : {0xAC00, 0xC800, 0xCC00, 0xD000, 0xD400, 0xD800, 0xDC00}) {
        if (platform::ReadWord({segment, 0x1E4A}) == 0xA268) found = true;
    }
    if (!found) {
        found = platform::ReadWord({platform::kBiosDataSegment, 0x78}) == 0x565F &&
                platform::ReadByte({platform::kBiosDataSegment, 0x8A}) == 0x42;
    }
    if (!found) {
        // Each of the 16 slots is read as a vendor word and a device word at C000h + 256 × slot,
        // and the scan stops at the first matching pair. 00h is then written back to port CF8h.
        platform::OutPort(0xCF8, 0x80);
        platform::OutPort(0xCFA, 0x00);
        for (uint16_t slot = 0; slot < 16 && !found; ++slot) {
            const uint16_t vendor = platform::InPortWord(static_cast<uint16_t>(0xC000 + 256 * slot));
            const uint16_t device = platform::InPortWord(static_cast<uint16_t>(0xC002 + 256 * slot));
            found = vendor == 0x102B && device == 0x0518;
        }
        platform::OutPort(0xCF8, 0x00);
    }
    if (!found) {
        std::string start(64, '\0');
        platform::CopyFromMemory(start.data(), {platform::kVideoRomSegment, 0}, start.size());
        // The first 64 ROM bytes are upper-cased so the blank-bounded name matches in any letter
        // case.
        for (char& c : start) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
        found = start.find(" MATROX ") != std::string::npos;
    }
    // A match by any of the four tests records a fixed 2048 KB.
    if (found) Found(24, 2048);
    return found;
}

bool ProbeAhead() {
    WriteReg(kGraphics, 0x0F, 0x20);
    // The data port read back after 20h is written to index 0Fh picks the model: 21h gives chipset
    // 15, 20h gives 14, and anything else means no chip.
    const uint8_t answer = platform::InPort(kGraphics + 1);
    if (answer == 0x21) {
        Found(15, 512);
    } else if (answer == 0x20) {
        Found(14, 512);
    } else {
        return false;
    }
    return true;
}

bool ProbeOak() {
    if (!RegBitsWritable(kOak, 0x0D, 0x38)) return false;
    // When register 23h is writable, the chip is 27 or, with bit 1 of register 00h set, 26. Its
    // memory comes from bits 1–2 of register 02h, so a field of 1 gives 512 KB.
    if (RegBitsWritable(kOak, 0x23, 0x1F)) {
        SvgaDriver.Chipset = 27;
        if (DetectHiColorDac()) SvgaDriver.MaxColorBits = 24;
        SvgaDriver.VideoMemoryKb = QuarterToTwoMegabytes(TwoBits(ReadReg(kOak, 0x02), 1));
        if (ReadReg(kOak, 0x00) & 0x02) SvgaDriver.Chipset = 26;
        return true;
    }
    // Otherwise the top three bits of the index port name the model. Unlisted ids fall back to 21,
    // but only id 5 checks the DAC.
    const uint8_t id = static_cast<uint8_t>(platform::InPort(kOak) >> 5);
    switch (id) {
        case 0: SvgaDriver.Chipset = 11; break;
        case 2: SvgaDriver.Chipset = 12; break;
        case 5:
            SvgaDriver.Chipset = 21;
            if (DetectHiColorDac()) SvgaDriver.MaxColorBits = 15;
            break;
        case 7: SvgaDriver.Chipset = 25; break;
        default: SvgaDriver.Chipset = 21; break;
    }
    const uint8_t field = TwoBits(ReadReg(kOak, 0x0D), 6);
    // Bits 6–7 of register 0Dh: 0 gives 256 KB, 2 gives 512, and 1 or 3 give 1024.
    SvgaDriver.VideoMemoryKb = field == 0 ? 256 : field == 2 ? 512 : 1024;
    return true;
}
