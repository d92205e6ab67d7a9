// The bank routine of each chipset family writes the window number into that chip's bank
// registers in the chip's own encoding: the examples below, seen on a register file that
// records every port write in order.

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <map>
#include <utility>
#include <vector>

#include "machine/machine.h"
#include "platform/interrupts.h"
#include "platform/memory.h"
#include "svga/bank_switching.h"
#include "svga/private/driver_state.h"
#include "tests/support/test_machine.h"

namespace {

using Write = std::pair<uint16_t, uint8_t>;  // port, value

// Indexed registers behind every index port the routines use, and plain ports; every write
// is recorded.
struct RegisterFile {
    std::map<uint16_t, uint8_t> index;                       // index port -> selected index
    std::map<std::pair<uint16_t, uint8_t>, uint8_t> value;   // (index port, index) -> value
    std::map<uint16_t, uint8_t> plain;                       // plain ports
    std::vector<Write> writes;

    static bool IsIndexPort(uint16_t port) {
        return port == 0x3C4 || port == 0x3CE || port == 0x3D4 || port == 0x3D6 || port == 0x3DE || port == 0x1CE;
    }
    static bool IsDataPort(uint16_t port) { return IsIndexPort(static_cast<uint16_t>(port - 1)); }

    uint8_t In(uint16_t port) {
        if (IsIndexPort(port)) return index[port];
        if (IsDataPort(port)) return value[{static_cast<uint16_t>(port - 1), index[static_cast<uint16_t>(port - 1)]}];
        if (port == 0x3CC) return plain[0x3C2];
        return plain[port];
    }
    void Out(uint16_t port, uint8_t data) {
        writes.emplace_back(port, data);
        if (IsIndexPort(port)) {
            index[port] = data;
        } else if (IsDataPort(port)) {
            value[{static_cast<uint16_t>(port - 1), index[static_cast<uint16_t>(port - 1)]}] = data;
        } else {
            plain[port] = data;
        }
    }
    uint8_t Reg(uint16_t port, uint8_t at) { return value[{port, at}]; }
    // The values written to register `at` behind `port`, in order.
    std::vector<uint8_t> WritesTo(uint16_t port, uint8_t at) const {
        std::vector<uint8_t> values;
        uint8_t selected = 0;
        for (const auto& [p, v] : writes) {
            if (p == port) selected = v;
            if (p == port + 1 && selected == at) values.push_back(v);
        }
        return values;
    }
    std::vector<uint8_t> WritesTo(uint16_t port) const {
        std::vector<uint8_t> values;
        for (const auto& [p, v] : writes) {
            if (p == port) values.push_back(v);
        }
        return values;
    }
};

class BankRoutineTest : public ::testing::Test {
protected:
    BankRoutineTest() {
        ResetSvgaDriver();
        machine::Bus::PortDevice device{[this](uint16_t port) { return chip_.In(port); },
                                        [this](uint16_t port, uint8_t value) { chip_.Out(port, value); }};
        pc_->bus.MapPorts(0x1CE, 0x1CF, device);
        pc_->bus.MapPorts(0x3B0, 0x3DF, device);
    }

    // Runs the routine of `chipset` for window `bank` in a mode of `colour_bits`.
    void Select(uint16_t chipset, uint8_t bank, uint8_t colour_bits = 8) {
        SvgaDriver.CurrentBank = bank;
        SvgaDriver.ColorBits = colour_bits;
        chip_.writes.clear();
        BankRoutineFor(chipset)();
    }

    test_support::TestMachine pc_;
    RegisterFile chip_;
};

TEST_F(BankRoutineTest, EachFamilyEncodesTheWindowItsWay) {
    Select(9, 3);  // Tseng ET 4000: the key, then both windows in one byte
    EXPECT_EQ(chip_.writes, (std::vector<Write>{{0x3BF, 0x03}, {0x3D8, 0xA0}, {0x3CD, 0x33}}));
    Select(8, 5);  // Tseng ET 3000
    EXPECT_EQ(chip_.writes, (std::vector<Write>{{0x3CD, 0x6D}}));
    Select(6, 2);  // Genoa
    EXPECT_EQ(chip_.WritesTo(0x3C4, 0x06), (std::vector<uint8_t>{0x52}));
    Select(7, 3);  // Paradise: unlocked around the bank write
    EXPECT_EQ(chip_.writes, (std::vector<Write>{{0x3CE, 0x0F}, {0x3CF, 0x05}, {0x3CE, 0x09}, {0x3CF, 0x30},
                                                {0x3CE, 0x0F}, {0x3CF, 0x00}}));
    Select(18, 2);  // ChipTech 453: 256 colours, then planar
    EXPECT_EQ(chip_.WritesTo(0x3D6, 0x10), (std::vector<uint8_t>{0x20}));
    Select(18, 2, 4);
    EXPECT_EQ(chip_.WritesTo(0x3D6, 0x10), (std::vector<uint8_t>{0x80}));
    Select(15, 5);  // Ahead B: read and write windows
    EXPECT_EQ(chip_.WritesTo(0x3CE, 0x0D), (std::vector<uint8_t>{0x55}));
    Select(22, 6);  // MXIC
    EXPECT_EQ(chip_.WritesTo(0x3C4, 0xC5), (std::vector<uint8_t>{0x66}));
    Select(23, 7);  // Realtek: two plain ports
    EXPECT_EQ(chip_.writes, (std::vector<Write>{{0x3D6, 0x07}, {0x3D7, 0x07}}));
    Select(44, 7);  // Advance Logic: the same ports the other way round
    EXPECT_EQ(chip_.writes, (std::vector<Write>{{0x3D7, 0x07}, {0x3D6, 0x07}}));
    Select(27, 9);  // OAK 87
    EXPECT_EQ(chip_.WritesTo(0x3DE, 0x23), (std::vector<uint8_t>{0x09}));
    EXPECT_EQ(chip_.WritesTo(0x3DE, 0x24), (std::vector<uint8_t>{0x09}));
    Select(12, 0x1A);  // OAK 67: the low nibble in both halves
    EXPECT_EQ(chip_.WritesTo(0x3DE, 0x11), (std::vector<uint8_t>{0xAA}));
}

TEST_F(BankRoutineTest, RoutinesThatCombineKeepTheOtherBits) {
    chip_.value[{0x1CE, 0xB2}] = 0xFF;
    Select(4, 5);  // ATI: bits 1-4 of B2h
    EXPECT_EQ(chip_.Reg(0x1CE, 0xB2), 0xEB);

    chip_.value[{0x3D4, 0x35}] = 0xA0;
    chip_.value[{0x3D4, 0x51}] = 0xFF;
    Select(30, 0x15);  // S3 928, 256 colours: low nibble 5, bits 2-3 of 51h = 01b
    EXPECT_EQ(chip_.Reg(0x3D4, 0x35), 0xA5);
    EXPECT_EQ(chip_.Reg(0x3D4, 0x51), 0xF7);
    EXPECT_EQ(chip_.Reg(0x3D4, 0x38), 0x00) << "locked again";
    EXPECT_EQ(chip_.Reg(0x3D4, 0x39), 0x5A);
    Select(30, 9, 4);  // planar: P = 24h, low nibble 4, bits 2-3 = 10b
    EXPECT_EQ(chip_.Reg(0x3D4, 0x35), 0xA4);
    EXPECT_EQ(chip_.Reg(0x3D4, 0x51), 0xFB);
    Select(28, 0x15);  // S3 911: no second key, CRTC 51h untouched
    EXPECT_TRUE(chip_.WritesTo(0x3D4, 0x51).empty());

    chip_.value[{0x3C4, 0xF6}] = 0xA3;
    chip_.plain[0x3C2] = 0x67;
    Select(13, 0x0E);  // Video 7: bit 0 in F9h, bits 2-3 twice in F6h, bit 1 in MISC bit 5
    EXPECT_EQ(chip_.WritesTo(0x3C4, 0xF9), (std::vector<uint8_t>{0x00}));
    EXPECT_EQ(chip_.Reg(0x3C4, 0xF6), 0xAF);
    EXPECT_EQ(chip_.plain[0x3C2], 0x67);
    Select(13, 0x03);
    EXPECT_EQ(chip_.Reg(0x3C4, 0xF6), 0xA0);
    EXPECT_EQ(chip_.plain[0x3C2], 0x67);
    Select(13, 0x0C);  // bit 1 clear: MISC bit 5 cleared
    EXPECT_EQ(chip_.plain[0x3C2], 0x47);

    chip_.value[{0x3CE, 0x40}] = 0x01;
    Select(34, 3);  // Compaq: the second window 8 further when GC 40h bit 0 is set
    EXPECT_EQ(chip_.Reg(0x3CE, 0x45), 0x30);
    EXPECT_EQ(chip_.Reg(0x3CE, 0x46), 0x38);
}

TEST_F(BankRoutineTest, ChipsWithOneWindowWriteNothing) {
    for (const uint16_t chipset : {0, 1, 2, 3, 11, 35}) {
        Select(chipset, 3);
        EXPECT_TRUE(chip_.writes.empty()) << chipset;
    }
}

}  // namespace
