// The S3 adapters: found by the VESA probe, or with /SKIPVESA as their own chip by the lock
// of CRTC 35h and the identifier in CRTC 30h; their modes set through their VESA BIOS and
// drawn through the S3 bank routine (CRTC 35h, and CRTC 51h behind its own key from the 928
// on), the registers the driver changes after a switch leaving the picture as it was.

#include <gtest/gtest.h>

#include "machine/machine.h"
#include "platform/interrupts.h"
#include "platform/memory.h"
#include "platform/ports.h"
#include "svga/private/driver_state.h"
#include "svga/svga_driver.h"
#include "tests/support/test_machine.h"
#include "tests/svga/detected_memory.h"
#include "tests/svga/mode_sweep.h"

namespace {

using test_support::TestMachine;
using namespace svga_test;

const std::vector<std::string> kSkipVesa = {"/SKIPVESA"};

uint8_t Crtc(uint8_t index) {
    platform::OutPort(0x3D4, index);
    return platform::InPort(0x3D5);
}

void SetCrtc(uint8_t index, uint8_t value) {
    platform::OutPort(0x3D4, index);
    platform::OutPort(0x3D5, value);
}

Rgb ShownAt(machine::Machine& pc, int x, int y) {
    const machine::vga::Frame frame = pc.vga->RenderFrame();
    const uint8_t* p = &frame.rgb[(static_cast<std::size_t>(y) * frame.width + x) * 3];
    return {p[0], p[1], p[2]};
}

// The 17 modes of the S3 table; the 911 and 924 have 1 MB, where 107h, 116h, 119h, 117h,
// 11Ah and 115h do not fit, the 80x 2 MB, where 119h and 11Ah do not.
TEST(S3AdapterTest, EachS3IsDetectedAsItsChipAndShowsEveryModeThatFits) {
    const AdapterCase cases[] = {
        {"s3-911", kSkipVesa, 28, 1024, 8, 4 + 17, 0, 4 + 11},
        {"s3-924", kSkipVesa, 29, 1024, 15, 4 + 17, 0, 4 + 11},
        {"s3-928", kSkipVesa, 30, 4096, 16, 4 + 17, 0},
        {"s3-80x", kSkipVesa, 31, 2048, 16, 4 + 17, 0, 4 + 15},
        {"s3-864", kSkipVesa, 32, 4096, 24, 4 + 17, 0},
        {"s3-964", kSkipVesa, 33, 4096, 24, 4 + 17, 0},
    };
    for (const AdapterCase& adapter : cases) ExpectAdapter(adapter);
}

// Without options the VESA probe finds the BIOS first: the candidates it lists that fit (no
// 112h, 118h or 11Bh; 115h four bytes a pixel).
TEST(S3AdapterTest, WithoutOptionsAnS3IsAVesaAdapter) {
    const AdapterCase cases[] = {
        {"s3-911", {}, 19, 1024, 24, 4 + 11},
        {"s3-964", {}, 19, 4096, 24, 4 + 17, 32},
    };
    for (const AdapterCase& adapter : cases) ExpectAdapter(adapter);
}

TEST(S3AdapterTest, TheMemoryFieldsFollowTheVideoMemory) {
    ExpectDetectedMemory("s3-911", {{512, 512}}, kSkipVesa);
    ExpectDetectedMemory("s3-924", {{1024, 1024}}, kSkipVesa);
    ExpectDetectedMemory("s3-928", {{1024, 1024}, {2048, 2048}}, kSkipVesa);
    ExpectDetectedMemory("s3-864", {{3072, 3072}}, kSkipVesa);
    ExpectDetectedMemory("s3-964", {{4096, 4096}}, kSkipVesa);
}

// Window 21 in 64K colours is CRTC 35h 5 and CRTC 51h bits 2-3 01b; with the keys taken back
// neither register takes a write, and the window stays.
TEST(S3AdapterTest, TheWindowRegistersTakeWritesOnlyBehindTheirKeys) {
    TestMachine pc = MachineWith("s3-928");
    pc->arguments = kSkipVesa;
    DriverInit();
    SetVideoMode(0x11A);
    ASSERT_TRUE(ModeSetOk());
    SetBank(21);
    EXPECT_EQ(Crtc(0x35) & 0x0F, 5);
    EXPECT_EQ(Crtc(0x51) & 0x0C, 0x04);
    EXPECT_EQ(Crtc(0x38), 0x00) << "the routine locks again";
    EXPECT_EQ(Crtc(0x39), 0x5A);
    SetCrtc(0x35, 0x00);
    SetCrtc(0x51, 0x00);
    // 21 x 64 KB is pixel 768 of row 537 in lines of 2560 bytes.
    platform::WriteWord({0xA000, 0}, 0xFFFF);
    EXPECT_EQ(ShownAt(pc.machine(), 768, 537), (Rgb{255, 255, 255}));
    SetCrtc(0x38, 0x48);
    SetCrtc(0x35, 0x00);
    SetCrtc(0x39, 0xA5);
    SetCrtc(0x51, 0x00);
    platform::WriteWord({0xA000, 2}, 0xFFFF);
    EXPECT_EQ(ShownAt(pc.machine(), 1, 0), (Rgb{255, 255, 255})) << "window 0 once the keys are given";
}

// The driver's writes to CRTC 55h, 50h and 45h after a switch reach the chip and change
// nothing that is shown.
TEST(S3AdapterTest, TheRegistersTheDriverSetsAfterASwitchLeaveThePicture) {
    TestMachine pc = MachineWith("s3-864");
    pc->arguments = kSkipVesa;
    DriverInit();
    LineBuffer line(3 * 1280);
    for (const uint16_t mode : {0x111, 0x212}) {
        SCOPED_TRACE(mode);
        SetVideoMode(mode);
        ASSERT_TRUE(ModeSetOk());
        EXPECT_EQ(Crtc(0x50) & 0x30, mode == 0x111 ? 0x10 : 0x30);
        EXPECT_NE(Crtc(0x45) & (mode == 0x111 ? 0x04 : 0x08), 0);
        const int bits = mode == 0x111 ? 16 : 24;
        ExpectSameFrame(pc->vga->RenderFrame(), DrawEveryLine(line, 640, 480, bits));
    }
}

// A mode that does not fit is refused; the next one shows its own colours (the driver's
// failure path writes 0 to the pixel mask of a DAC without the HiColor register).
TEST(S3AdapterTest, AModeThatDoesNotFitIsRefusedAndTheNextShows) {
    TestMachine pc = MachineWith("s3-911");
    pc->arguments = kSkipVesa;
    DriverInit();
    SetVideoMode(0x107);
    EXPECT_FALSE(ModeSetOk());
    SetVideoMode(0x101);
    ASSERT_TRUE(ModeSetOk());
    LineBuffer line(768);
    LoadTestPalette(line);
    ExpectSameFrame(pc->vga->RenderFrame(), DrawEveryLine(line, 640, 480, 8));
}

// 4F05h counts 64 KB of one plane in a 16-colour mode; the chip counts all four planes.
TEST(S3AdapterTest, TheVesaWindowOfAPlanarModeCountsPlanes) {
    TestMachine pc = MachineWith("s3-924");
    DriverInit();
    SetVideoMode(0x106);
    ASSERT_TRUE(ModeSetOk());
    platform::VideoBios(0x4F05, 0x0000, 0, 2);
    EXPECT_EQ(Crtc(0x35) & 0x0F, 8);
    EXPECT_EQ(platform::VideoBios(0x4F05, 0x0100).dx, 2);
}

}  // namespace
