// The Matrox adapter: recognised by its ROM, every mode of its table set through its BIOS
// call and shown through its bank routine, and the call refusing what it cannot set.

#include <gtest/gtest.h>

#include "platform/interrupts.h"
#include "svga/svga_driver.h"
#include "tests/support/test_machine.h"
#include "tests/svga/mode_sweep.h"

namespace {

using test_support::TestMachine;
using namespace svga_test;

TEST(MatroxAdapterTest, IsDetectedAndShowsEveryModeOfItsTable) {
    ExpectAdapter({"matrox", {}, 24, 2048, 8, 4 + 6});
}

// The driver takes the adapter for 2 MB whatever it has; the BIOS refuses a mode that does
// not fit what it has.
TEST(MatroxAdapterTest, TheModeCallFailsForAModeThatDoesNotFit) {
    const struct {
        uint16_t mode;
        bool set;
    } cases[] = {{0x34, true}, {0x3B, false}, {0x2A, true}};
    TestMachine pc([](machine::Settings& settings) {
        settings.adapter = "matrox";
        settings.vram_kb = 512;
    });
    DriverInit();
    for (const auto& mode : cases) {
        SetVideoMode(mode.mode);
        EXPECT_EQ(ModeSetOk(), mode.set ? 1 : 0) << std::hex << mode.mode;
        if (mode.set) {
            EXPECT_EQ(GetBiosVideoMode(), mode.mode);
        }
    }
}

TEST(MatroxAdapterTest, TheModeCallFailsForAModeItDoesNotHave) {
    TestMachine pc = MachineWith("matrox");
    EXPECT_EQ(platform::VideoBios(0xBD7E).ax, 0xFFFF);
    EXPECT_NE(platform::VideoBios(0xBD13).ax, 0xFFFF);
    EXPECT_EQ(GetBiosVideoMode(), 0x13);
}

}  // namespace
