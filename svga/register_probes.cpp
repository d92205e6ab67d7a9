/*
 * Implements the tests the chipset probes make: whether bits of an indexed register or a plain
 * port can be written, and whether two banks reach different memory. Each bit test reads the old
 * value and writes two trial values, reading back after each. It writes the old value back before
 * answering, even when a trial failed. The indexed tests go through ReadReg and WriteReg.
 */
#include "svga/register_probes.h"

#include <utility>

#include "platform/memory.h"
#include "platform/ports.h"
#include "svga/video_bios.h"

namespace {

// Only the mask bits count: with `set` all of them must read 1, otherwise all 0; for example, 35h
// with mask 30h and `set` gives true.
bool ReadsBack(uint8_t value, uint8_t mask, bool set) {
    return set ? (value & mask) == mask : (value & mask) == 0;
}

}  // namespace

void SetRegBits(uint16_t port, uint8_t index, uint8_t set) { ModifyReg(port, index, 0xFF, set); }

void ClearRegBits(uint16_t port, uint8_t index, uint8_t clear) {
    ModifyReg(port, index, static_cast<uint8_t>(~clear), 0);
}

// Both trial values keep the register's other bits as they were, so only the mask bits change
// while testing.
bool RegBitsWritable(uint16_t port, uint8_t index, uint8_t mask) {
    const uint8_t old = ReadReg(port, index);
    WriteReg(port, index, static_cast<uint8_t>(old & ~mask));
    const bool cleared = ReadsBack(ReadReg(port, index), mask, false);
    WriteReg(port, index, static_cast<uint8_t>(old | mask));
    const bool set = ReadsBack(ReadReg(port, index), mask, true);
    WriteReg(port, index, old);
    return cleared && set;
}

bool PortBitsWritable(uint16_t port, uint8_t mask) {
    const uint8_t old = platform::InPort(port);
    platform::OutPort(port, static_cast<uint8_t>(old & ~mask));
    const bool cleared = ReadsBack(platform::InPort(port), mask, false);
    platform::OutPort(port, static_cast<uint8_t>(old | mask));
    const bool set = ReadsBack(platform::InPort(port), mask, true);
    platform::OutPort(port, old);
    return cleared && set;
}

// The trial writes the mask alone, so the register's other bits are 0 during the test, unlike
// RegBitsWritable.
bool RegTakesMask(uint16_t port, uint8_t index, uint8_t mask) {
    const uint8_t old = ReadReg(port, index);
    WriteReg(port, index, mask);
    const bool set = ReadsBack(ReadReg(port, index), mask, true);
    WriteReg(port, index, 0);
    const bool cleared = ReadsBack(ReadReg(port, index), mask, false);
    WriteReg(port, index, old);
    return set && cleared;
}

bool PortTakesMask(uint16_t port, uint8_t mask) {
    const uint8_t old = platform::InPort(port);
    platform::OutPort(port, mask);
    const bool set = ReadsBack(platform::InPort(port), mask, true);
    platform::OutPort(port, 0);
    const bool cleared = ReadsBack(platform::InPort(port), mask, false);
    platform::OutPort(port, old);
    return set && cleared;
}

// If the two banks reach the same byte, pattern_b overwrites pattern_a and read_a fails. Two
// different pattern pairs keep a byte that already held a pattern from passing. The saved bytes go
// back in reverse order, bank_b before bank_a.
bool BanksDistinct(void (*select)(uint8_t bank), uint8_t bank_a, uint8_t bank_b) {
    const platform::FarAddress probe{platform::kColorTextSegment, 0};
    bool distinct = true;
    for (const auto& [pattern_a, pattern_b] : {std::pair<uint8_t, uint8_t>{0x34, 0x12}, {0x21, 0x43}}) {
        select(bank_a);
        const uint8_t saved_a = platform::ReadByte(probe);
        platform::WriteByte(probe, pattern_a);
        select(bank_b);
        const uint8_t saved_b = platform::ReadByte(probe);
        platform::WriteByte(probe, pattern_b);
        select(bank_a);
        const uint8_t read_a = platform::ReadByte(probe);
        select(bank_b);
        const uint8_t read_b = platform::ReadByte(probe);
        platform::WriteByte(probe, saved_b);
        select(bank_a);
        platform::WriteByte(probe, saved_a);
        distinct = distinct && read_a == pattern_a && read_b == pattern_b;
    }
    // Bank 0 is selected whichever banks were tested.
    select(0);
    return distinct;
}
