// The driver's start-up, mode table and mode switch against the emulated adapter, with a
// few BIOS answers replaced where a test needs an adapter the machine does not offer.

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "machine/machine.h"
#include "machine/vga/adapter.h"
#include "platform/interrupts.h"
#include "platform/memory.h"
#include "svga/private/driver_state.h"
#include "svga/svga_driver.h"
#include "tests/support/test_machine.h"

namespace {

using test_support::TestMachine;

// Runs the driver's start-up, mode table and mode switch against machines built per adapter or
// with command-line arguments, then checks what the driver reports: chipset, name, memory, colour
// depth, mode list and, after a switch, the pitch and storage. Where a test needs BIOS answers the
// machine lacks, FakeBiosInstalled puts a function in the shared FakeBios and points interrupt 10h
// at FakeBiosVector. That vector answers a call itself when the function returns true and
// otherwise passes the same registers to the current machine's video BIOS. VesaBios builds such a
// function for the VESA info and mode-info calls only.
TestMachine MachineWith(const std::string& adapter) {
    return TestMachine([&](machine::Settings& settings) { settings.adapter = adapter; });
}

// Reads the driver's table in its own order through ModeCount and ModeNumberAt, so comparing the
// result checks the order of the modes as well as their set.
std::vector<uint16_t> ModeNumbers() {
    std::vector<uint16_t> numbers;
    for (uint16_t i = 0; i < ModeCount(); ++i) numbers.push_back(ModeNumberAt(i));
    return numbers;
}

// A video BIOS that answers some calls itself and hands the rest to the adapter.
std::function<bool(platform::Registers&)> FakeBios;
// A false answer means the call was not handled, so it goes unchanged to the adapter's own BIOS; a
// fake only needs to recognise the calls it replaces.
void FakeBiosVector(platform::Registers& registers) {
    if (!FakeBios(registers)) machine::CurrentMachine().vga->VideoBios(registers);
}

// Both the answer and the vector are single shared slots: a second instance replaces the first
// one's answer, and either destructor removes the fake for everyone.
struct FakeBiosInstalled {
    explicit FakeBiosInstalled(std::function<bool(platform::Registers&)> answer) {
        FakeBios = std::move(answer);
        platform::SetInterruptVector(0x10, FakeBiosVector);
    }
    ~FakeBiosInstalled() {
        platform::SetInterruptVector(0x10, nullptr);
        FakeBios = nullptr;
    }
};

// Stores the word low byte first, so 0600h lands as 00h then 06h.
void PutWord(uint8_t* bytes, int offset, uint16_t value) {
    bytes[offset] = static_cast<uint8_t>(value);
    bytes[offset + 1] = static_cast<uint8_t>(value >> 8);
}

// A VESA BIOS with the given version, memory (64 KB units), listed modes and the modes it
// reports as supported; its mode list lives at 0000:0600.
std::function<bool(platform::Registers&)> VesaBios(uint16_t version, uint16_t memory_units,
                                                   std::vector<uint16_t> listed,
                                                   std::vector<uint16_t> supported) {
    // For 4F00h the 256-byte block at ES:DI gets the signature at 0, the version at 4, a far
    // pointer to the mode list at 14 (offset 0600h) and 16 (segment 0), and the memory in 64 KB
    // units at 18.
    return [=](platform::Registers& registers) {
        if (registers.ax == 0x4F00) {
            uint8_t* block = platform::ConventionalPointer({registers.es, registers.di}, 256);
            std::fill(block, block + 256, 0);
            std::copy_n("VESA", 4, block);
            PutWord(block, 4, version);
            PutWord(block, 14, 0x0600);
            PutWord(block, 16, 0x0000);
            PutWord(block, 18, memory_units);
            // The list holds one word per listed mode, ended by FFFFh, so it needs 2n + 2 bytes;
            // with two modes that is 6 bytes at 0000:0600.
            uint8_t* list = platform::ConventionalPointer({0, 0x600}, 2 * listed.size() + 2);
            for (size_t i = 0; i < listed.size(); ++i) PutWord(list, 2 * static_cast<int>(i), listed[i]);
            PutWord(list, 2 * static_cast<int>(listed.size()), 0xFFFF);
            registers.ax = 0x004F;
            return true;
        }
        if (registers.ax == 0x4F01) {
            uint8_t* block = platform::ConventionalPointer({registers.es, registers.di}, 256);
            std::fill(block, block + 256, 0);
            // The two attribute words differ only in bit 0, so that bit alone tells the driver
            // whether the mode in CX is supported.
            const bool ok = std::find(supported.begin(), supported.end(), registers.cx) != supported.end();
            PutWord(block, 0, ok ? 0x001B : 0x001A);
            PutWord(block, 4, 64);
            registers.ax = 0x004F;
            return true;
        }
        // Every other call, the mode switch included, is left to the adapter.
        return false;
    };
}

TEST(DriverInitTest, ClassifiesEachAdapterOfTheMachine) {
    struct Case {
        const char* adapter;
        std::vector<std::string> arguments;
        uint16_t chipset;
        std::string name;
        uint16_t memory_kb;
        uint8_t max_bits;
        uint16_t modes;
    };
    // Both "/skipvesa" and "/SKIPVESANOW" skip the VESA probe, so the option is matched without
    // regard to case and by its start. Without VESA a VGA keeps the four standard modes and an EGA
    // only two.
    const Case cases[] = {
        {"vesa", {}, 19, "19 (VESA 2.0)        ", 8192, 24, 24},
        {"vesa", {"/skipvesa"}, 3, "3 (Standard VGA-card)", 256, 8, 4},
        {"vesa", {"/SKIPVESANOW"}, 3, "3 (Standard VGA-card)", 256, 8, 4},
        {"vga", {}, 3, "3 (Standard VGA-card)", 256, 8, 4},
        {"ega", {}, 2, "2 (EGA-Card)         ", 256, 8, 2},
        {"mono", {}, 0, "0 (Unsupported)        ", 256, 8, 4},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.adapter);
        TestMachine pc = MachineWith(c.adapter);
        pc->arguments = c.arguments;
        DriverInit();
        EXPECT_EQ(GetChipset(), c.chipset);
        EXPECT_EQ(GetChipsetName(), c.name);
        EXPECT_EQ(GetVideoMemoryKb(), c.memory_kb);
        EXPECT_EQ(GetMaxColorBits(), c.max_bits);
        EXPECT_EQ(ModeCount(), c.modes);
        // Start-up leaves the machine in a text mode.
        EXPECT_TRUE(pc->vga->InTextMode());
    }
}

TEST(DriverInitTest, TheDefaultAdapterListsEveryVesaCandidateAfterTheStandardModes) {
    TestMachine pc;
    DriverInit();
    // The four standard modes come first, then the VESA candidates in the driver's own order
    // rather than by number; the last of the 24, 11Bh, is 1280 x 1024 at 24 bits.
    const std::vector<uint16_t> expected = {0x0D,  0x10,  0x12,  0x13,  0x102, 0x104, 0x106, 0x100,
                                            0x101, 0x103, 0x105, 0x107, 0x110, 0x113, 0x116, 0x119,
                                            0x111, 0x114, 0x117, 0x11A, 0x112, 0x115, 0x118, 0x11B};
    EXPECT_EQ(ModeNumbers(), expected);
    EXPECT_EQ(ModeWidthAt(23), 1280);
    EXPECT_EQ(ModeHeightAt(23), 1024);
    EXPECT_EQ(ModeBitsAt(23), 24);
    EXPECT_EQ(GetBiosVideoMode(), 3);
    EXPECT_TRUE(SvgaDriver.ColorDisplay);
}

TEST(DriverInitTest, ForcedChipsetsAreTakenWithoutProbing) {
    struct Case {
        std::vector<std::string> arguments;
        uint16_t chipset;
        uint16_t memory_kb;
        uint8_t max_bits;
        uint16_t modes;
    };
    // A forced chipset reports 61440 KB, except where it lands on the standard classes. 65564 is
    // 65536 + 28, so keeping only the low 16 bits leaves chipset 28; of two options the later one
    // is taken.
    const Case cases[] = {
        {{"/ChIpSeT:27"}, 27, 61440, 24, 4 + 15},
        {{"/CHIPSET=45"}, 3, 256, 24, 4},
        {{"/CHIPSET:3"}, 3, 256, 24, 4},
        {{"/CHIPSET:1"}, 0, 61440, 24, 4},
        {{"/CHIPSET:X"}, 19, 8192, 24, 24},  // not a number: detect as usual
        {{"/CHIPSET=19"}, 19, 61440, 24, 4 + 8},
        {{"/CHIPSET=9", "/CHIPSET=28"}, 28, 61440, 24, 4 + 17},  // the later option wins
        {{"/CHIPSET=65564"}, 28, 61440, 24, 4 + 17},             // only the low 16 bits count
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.arguments.back());
        TestMachine pc;
        pc->arguments = c.arguments;
        DriverInit();
        EXPECT_EQ(GetChipset(), c.chipset);
        EXPECT_EQ(GetVideoMemoryKb(), c.memory_kb);
        EXPECT_EQ(GetMaxColorBits(), c.max_bits);
        EXPECT_EQ(ModeCount(), c.modes);
    }
    TestMachine pc;
    pc->arguments = {"/CHIPSET=19"};
    DriverInit();
    EXPECT_EQ(GetChipsetName(), "19 (VESA)            ");
    // Forcing VESA skips the BIOS query, so the table keeps the eight initial candidates after the
    // standard modes.
    EXPECT_EQ(ModeNumbers(), (std::vector<uint16_t>{0x0D, 0x10, 0x12, 0x13, 0x102, 0x104, 0x106, 0x100,
                                                    0x101, 0x103, 0x105, 0x107}));
}

TEST(DriverInitTest, DisplayCombinationCodesDecideBetweenProbingAndTheStandardClasses) {
    struct Case {
        uint8_t display_code;
        uint16_t chipset;
        uint16_t memory_kb;
    };
    // The code is the BL of the AH=1Ah answer: 08h, 07h and 0Dh lead to probing, which finds the
    // VESA BIOS; 0Bh gives the standard VGA, 04h the EGA, and 01h and 00h chipset 0.
    const Case cases[] = {{0x08, 19, 8192}, {0x07, 19, 8192}, {0x0B, 3, 256}, {0x0D, 19, 8192},
                          {0x04, 2, 256},   {0x01, 0, 256},   {0x00, 0, 256}};
    for (const Case& c : cases) {
        SCOPED_TRACE(int(c.display_code));
        TestMachine pc;
        FakeBiosInstalled bios([code = c.display_code](platform::Registers& registers) {
            if (registers.ax != 0x1A00) return false;
            registers.set_al(0x1A);
            registers.set_bl(code);
            return true;
        });
        DriverInit();
        EXPECT_EQ(GetChipset(), c.chipset);
        EXPECT_EQ(GetVideoMemoryKb(), c.memory_kb);
    }
}

TEST(DriverInitTest, AnEgaReportsItsMemoryInSixtyFourKilobyteSteps) {
    TestMachine pc = MachineWith("ega");
    FakeBiosInstalled bios([](platform::Registers& registers) {
        if (registers.ah() != 0x12 || registers.bl() != 0x10) return false;
        registers.set_bh(0);
        // The driver takes (BL + 1) x 64 KB, so BL = 1 gives 128 KB.
        registers.set_bl(1);  // 128 KB
        return true;
    });
    DriverInit();
    EXPECT_EQ(GetChipset(), 2);
    EXPECT_EQ(GetVideoMemoryKb(), 128);
    EXPECT_EQ(ModeNumbers(), (std::vector<uint16_t>{0x0D, 0x10}));
}

TEST(VesaModeListTest, KeepsTheCandidatesTheBiosListsAndSupportsInCandidateOrder) {
    struct Case {
        uint16_t version;
        uint16_t memory_units;
        std::vector<uint16_t> listed;
        std::vector<uint16_t> supported;
        std::string name;
        uint16_t memory_kb;
        std::vector<uint16_t> modes;
    };
    const std::vector<uint16_t> standard = {0x0D, 0x10, 0x12, 0x13};
    // Memory is units x 64 KB, so 16 gives 1024 and 4 gives 256. The version's high and low bytes
    // are printed in decimal, so 0A0Bh reads as "10.11". A mode is kept only when it is both
    // listed and supported.
    const Case cases[] = {
        {0x0102, 16, {0x111, 0x101}, {0x101, 0x111}, "19 (VESA 1.2)        ", 1024,
         {0x0D, 0x10, 0x12, 0x13, 0x101, 0x111}},
        // A listed mode the hardware does not support, and a supported one not listed.
        {0x0200, 64, {0x101, 0x103, 0x108}, {0x101, 0x105}, "19 (VESA 2.0)        ", 4096,
         {0x0D, 0x10, 0x12, 0x13, 0x101}},
        // Nothing passes: the initial eight stay.
        {0x0300, 4, {0x108}, {}, "19 (VESA 3.0)        ", 256,
         {0x0D, 0x10, 0x12, 0x13, 0x102, 0x104, 0x106, 0x100, 0x101, 0x103, 0x105, 0x107}},
        {0x0A0B, 8, {}, {}, "19 (VESA 10.11)      ", 512,
         {0x0D, 0x10, 0x12, 0x13, 0x102, 0x104, 0x106, 0x100, 0x101, 0x103, 0x105, 0x107}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TestMachine pc;
        FakeBiosInstalled bios(VesaBios(c.version, c.memory_units, c.listed, c.supported));
        DriverInit();
        EXPECT_EQ(GetChipset(), 19);
        EXPECT_EQ(GetChipsetName(), c.name);
        EXPECT_EQ(GetVideoMemoryKb(), c.memory_kb);
        EXPECT_EQ(GetMaxColorBits(), 24);
        EXPECT_EQ(ModeNumbers(), c.modes);
    }
}

TEST(SetVideoModeTest, SwitchesThroughTheVesaBiosWithItsPitchAndStorage) {
    struct Case {
        const char* adapter;
        uint16_t mode;
        int width;
        int height;
        uint16_t bytes_per_line;
        uint8_t storage_bits;
    };
    // The pitch is width x storage bits / 8: 640 x 16 / 8 = 1280. The planar 104h mode counts one
    // bit per pixel per plane, so 1024 / 8 = 128.
    const Case cases[] = {
        {"vesa", 0x101, 640, 480, 640, 8},      {"vesa", 0x111, 640, 480, 1280, 16},
        {"vesa", 0x112, 640, 480, 1920, 24},    {"vesa32", 0x112, 640, 480, 2560, 32},
        {"vesa", 0x104, 1024, 768, 128, 4},     {"vesa", 0x12, 640, 480, 640, 4},
        {"vesa", 0x13, 320, 200, 320, 8},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.adapter << " " << std::hex << c.mode);
        TestMachine pc = MachineWith(c.adapter);
        DriverInit();
        SetVideoMode(c.mode);
        EXPECT_EQ(ModeSetOk(), 1);
        EXPECT_EQ(GetBytesPerLine(), c.bytes_per_line);
        EXPECT_EQ(SvgaDriver.StorageBits, c.storage_bits);
        EXPECT_FALSE(pc->vga->InTextMode());
        const machine::vga::Frame frame = pc->vga->RenderFrame();
        EXPECT_EQ(frame.width, c.width);
        EXPECT_EQ(frame.height, c.height);
    }
}

TEST(SetVideoModeTest, FailuresLeaveTheRequestedModesFieldsAndReportThemselves) {
    struct Case {
        const char* adapter;
        std::vector<std::string> arguments;
        uint16_t mode;
        uint8_t ok;
        uint8_t colour_bits;  // of the current mode afterwards
    };
    // The driver keeps the requested mode's number and colour bits whether or not the switch
    // succeeds, so a caller must check ModeSetOk.
    const Case cases[] = {
        {"vga", {"/CHIPSET=28"}, 0x101, 0, 8},   // S3 without a VESA BIOS: 4F02h fails
        {"vesa", {"/CHIPSET=28"}, 0x111, 1, 16},  // S3 through the VESA BIOS
        {"vesa", {"/CHIPSET=10"}, 0x12E, 0, 15},  // no Tseng HiColor BIOS answers
        {"vesa", {"/CHIPSET=4"}, 0x62, 0, 8},     // no ATI BIOS answers the mode query
        {"vesa", {"/CHIPSET=34"}, 0x3E, 1, 15},   // Compaq: the first of the two 3Eh entries
        {"vga", {"/CHIPSET=44"}, 0x2A, 1, 8},     // a BIOS mode number: never fails
        {"vga", {"/CHIPSET=24"}, 0x12, 1, 4},     // Matrox standard mode: plain BIOS call
        {"vga", {}, 0x13, 1, 8},
        {"vga", {"/CHIPSET=19"}, 0x101, 0, 8},    // VESA forced on an adapter without it
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.adapter << " " << std::hex << c.mode);
        TestMachine pc = MachineWith(c.adapter);
        pc->arguments = c.arguments;
        DriverInit();
        SetVideoMode(c.mode);
        EXPECT_EQ(ModeSetOk(), c.ok);
        EXPECT_EQ(SvgaDriver.ModeNumber, c.mode);
        EXPECT_EQ(SvgaDriver.ColorBits, c.colour_bits);
    }
    // A number not in the table fails and keeps the previous mode's fields.
    TestMachine pc = MachineWith("vga");
    DriverInit();
    SetVideoMode(0x13);
    SetBank(3);
    SetVideoMode(0x101);
    EXPECT_EQ(ModeSetOk(), 0);
    EXPECT_EQ(SvgaDriver.ModeNumber, 0x13);
    EXPECT_EQ(GetBytesPerLine(), 320);
    EXPECT_EQ(SvgaDriver.CurrentBank, 0);
}

TEST(RestorePaletteTest, LoadsTheEgaColoursAndTheTextPaletteOnColourDisplays) {
    TestMachine pc;
    DriverInit();
    // The palette register and DAC entry are changed first so that the restore has something
    // visible to undo; afterwards palette register 6 reads 14h.
    platform::VideoBios(0x1000, 0x3F06);  // palette register 6 := 3Fh
    platform::Registers dac;
    dac.ax = 0x1010;
    dac.bx = 20;
    dac.dx = 0x0100;
    platform::Interrupt(0x10, dac);  // DAC 20 := red 1
    RestorePalette();
    EXPECT_EQ(platform::VideoBios(0x1007, 0x0006).bh(), 0x14);
    // Every DAC entry: entry c < 64 is EGA colour code c (bits 0-2 blue, green, red at two
    // thirds, bits 3-5 at one third of the 6-bit range); the rest are black.
    constexpr int kPrimaryBit[3] = {2, 1, 0};    // red, green, blue
    constexpr int kSecondaryBit[3] = {5, 4, 3};
    for (int entry = 0; entry < 256; ++entry) {
        platform::Registers read;
        read.ax = 0x1015;
        read.bx = static_cast<uint16_t>(entry);
        platform::Interrupt(0x10, read);
        const int shown[3] = {read.dh(), read.ch(), read.cl()};
        for (int c = 0; c < 3; ++c) {
            // Worked example, entry 20 (14h): red primary bit 2 is set, green secondary bit 4 is
            // set and blue is clear, giving 2, 1 and 0 thirds, so red 42, green 21 and blue 0.
            const int thirds = entry < 64 ? 2 * ((entry >> kPrimaryBit[c]) & 1) + ((entry >> kSecondaryBit[c]) & 1) : 0;
            EXPECT_EQ(shown[c], thirds * 63 / 3) << "entry " << entry << ", component " << c;
        }
    }
}

}  // namespace
