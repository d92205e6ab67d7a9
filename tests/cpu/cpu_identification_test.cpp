// Processor identification on each generation the machine can be: the flag tests tell the
// early ones apart, the identification instruction names the later families.

#include <gtest/gtest.h>

#include "cpu/cpu_identification.h"
#include "platform/cpu.h"
#include "tests/support/test_machine.h"

namespace {

TEST(DetectCpuTest, NamesEveryGeneration) {
    struct Case {
        uint8_t family;
        uint16_t expected;
    };
    const Case cases[] = {{1, 1}, {2, 2}, {3, 3}, {4, 4}, {5, 5}, {6, 6}, {7, 7}, {8, 8}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.family);
        test_support::TestMachine pc([&](machine::Settings& settings) { settings.cpu_family = c.family; });
        EXPECT_EQ(DetectCpu(), c.expected);
    }
}

TEST(DetectCpuTest, LeavesTheFlagsAsTheyWere) {
    test_support::TestMachine pc;  // the default processor, family 6
    platform::LoadFlags32(0x00000202);
    EXPECT_EQ(DetectCpu(), 6);
    EXPECT_EQ(platform::ReadFlags32() & 0x00240000u, 0u);  // bits 18 and 21 put back
}

TEST(ProcessorFlagsTest, EachGenerationKeepsOnlyTheBitsItLetsSoftwareChange) {
    struct Case {
        uint8_t family;
        uint16_t high_nibble_cleared;  // LoadFlags16(0x0000) & F000h
        uint16_t high_nibble_set;      // LoadFlags16(0xF000) & F000h
        uint32_t upper_bits_kept;      // LoadFlags32(bits 18 and 21) & those bits
    };
    const Case cases[] = {
        {1, 0xF000, 0xF000, 0},
        {2, 0x0000, 0x0000, 0},
        {3, 0x0000, 0x7000, 0},
        {4, 0x0000, 0x7000, 0x00040000},
        {5, 0x0000, 0x7000, 0x00240000},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.family);
        test_support::TestMachine pc([&](machine::Settings& settings) { settings.cpu_family = c.family; });
        EXPECT_EQ(platform::LoadFlags16(0x0000) & 0xF000, c.high_nibble_cleared);
        EXPECT_EQ(platform::LoadFlags16(0xF000) & 0xF000, c.high_nibble_set);
        EXPECT_EQ(platform::LoadFlags32(0x00240000) & 0x00240000u, c.upper_bits_kept);
        EXPECT_EQ(platform::ReadFlags16() & 0x0002, 0x0002);  // bit 1 always reads 1
    }
}

}  // namespace
