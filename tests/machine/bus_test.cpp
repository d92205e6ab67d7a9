// The bus and conventional memory as the program reaches them through platform/.

#include <gtest/gtest.h>

#include <array>

#include "machine/machine.h"
#include "machine/memory.h"
#include "platform/interrupts.h"
#include "platform/memory.h"
#include "platform/ports.h"
#include "tests/support/test_machine.h"

namespace {

using test_support::TestMachine;

TEST(HeapTest, AllocatesParagraphsUntilTheConfiguredSizeAndReleasesToAMark) {
    TestMachine bound([](machine::Settings& settings) { settings.heap_bytes = 256000; });
    EXPECT_EQ(platform::HeapFreeBytes(), 256000u);

    platform::FarAddress first, second;
    // The first block starts at offset 0 of its segment. 45001 bytes round up to 2813 paragraphs,
    // 45008 bytes, so the next block begins that far on.
    ASSERT_TRUE(platform::HeapAllocate(45001, first));
    EXPECT_EQ(first.offset, 0);
    // The mark is taken after the first block, so releasing to it frees only what came later (the
    // one-byte block, 16 bytes).
    const uint32_t mark = platform::HeapMark();
    ASSERT_TRUE(platform::HeapAllocate(1, second));
    EXPECT_EQ(second.Linear() - first.Linear(), 45008u);  // rounded up to whole paragraphs
    // With 45024 bytes in use, a request for the whole heap cannot be met.
    EXPECT_FALSE(platform::HeapAllocate(256000, second));

    platform::HeapRelease(mark);
    // Only the first block's 45008 bytes stay in use after the release.
    EXPECT_EQ(platform::HeapFreeBytes(), 256000u - 45008u);
}

TEST(MemoryTest, CopiesCrossFromConventionalMemoryIntoAMappedDeviceAndOpenBus) {
    TestMachine bound;
    std::array<uint8_t, 16> device_bytes{};
    machine::Bus::MemoryDevice device;
    device.read = [&](uint32_t linear) { return device_bytes[linear - 0xA0000]; };
    device.write = [&](uint32_t linear, uint8_t value) { device_bytes[linear - 0xA0000] = value; };
    // Maps the 16 bytes from A0000h to A000Fh to the device; both lambdas index by linear address
    // minus the base.
    bound->bus.MapMemory(0xA0000, 0xA000F, device);

    const std::array<uint8_t, 4> pattern{1, 2, 3, 4};
    platform::CopyToMemory({0x9FFF, 0x000E}, pattern.data(), pattern.size());  // 9FFFEh..A0001h
    EXPECT_EQ(bound->memory->Byte(0x9FFFE), 1);
    EXPECT_EQ(bound->memory->Byte(0x9FFFF), 2);
    EXPECT_EQ(device_bytes[0], 3);
    EXPECT_EQ(device_bytes[1], 4);

    // Little-endian: device bytes 3 (low) and 4 (high) make 0403h.
    EXPECT_EQ(platform::ReadWord({0xA000, 0x0000}), 0x0403);
    EXPECT_EQ(platform::ReadByte({0xA000, 0x0010}), 0xFF);  // nothing answers there
    // A dword read spanning RAM and the device joins 1, 2, 3, 4 low byte first.
    EXPECT_EQ(platform::ReadDword({0x9FFF, 0x000E}), 0x04030201u);
}

TEST(PortTest, UnconnectedPortsReadFFAndWordAccessesGoToIndexThenData) {
    TestMachine bound;
    std::array<uint8_t, 2> registers{};
    bound->bus.MapPorts(0x3C4, 0x3C5, {[&](uint16_t port) { return registers[port - 0x3C4]; },
                                              [&](uint16_t port, uint8_t value) {
                                                  registers[port - 0x3C4] = value;
                                              }});
    // The word's low byte 02h goes to the index port 3C4h, its high byte 0Fh to 3C5h.
    platform::OutPortWord(0x3C4, 0x0F02);
    EXPECT_EQ(registers[0], 0x02);
    EXPECT_EQ(registers[1], 0x0F);
    EXPECT_EQ(platform::InPort(0x3C5), 0x0F);
    // No device answers at 1234h, so the read gives FFh.
    EXPECT_EQ(platform::InPort(0x1234), 0xFF);
}

void AnswerFromProgram(platform::Registers& registers) { registers.ax = 0x1111; }

TEST(InterruptTest, TheProgramsHandlerTakesPrecedenceUntilTheVectorIsPutBack) {
    TestMachine bound;
    // SetService installs the machine's own handler, which a program vector set through
    // SetInterruptVector overrides.
    bound->bus.SetService(0x1B, [](platform::Registers& registers) { registers.ax = 0x2222; });
    platform::Registers registers;
    platform::Interrupt(0x1B, registers);
    EXPECT_EQ(registers.ax, 0x2222);

    // Saving the vector first is what lets the test put it back and see the service answer again.
    const platform::InterruptHandler saved = platform::GetInterruptVector(0x1B);
    platform::SetInterruptVector(0x1B, AnswerFromProgram);
    platform::Interrupt(0x1B, registers);
    EXPECT_EQ(registers.ax, 0x1111);

    platform::SetInterruptVector(0x1B, saved);
    platform::Interrupt(0x1B, registers);
    EXPECT_EQ(registers.ax, 0x2222);

    platform::Registers untouched;
    untouched.ax = 0x1234;
    platform::Interrupt(0x60, untouched);  // a user vector nobody serves: returns unchanged
    EXPECT_EQ(untouched.ax, 0x1234);
}

TEST(FarCallTest, OnlyEntriesHandedOutAreCalled) {
    TestMachine bound;
    const platform::FarAddress entry =
        bound->bus.AddFarEntry([](platform::Registers& registers) { registers.ax = 1; });
    platform::Registers registers;
    platform::CallFar(entry, registers);
    EXPECT_EQ(registers.ax, 1);
    registers.ax = 0;
    // One past a handed-out entry is not an entry itself: nothing runs, and ax stays 0.
    platform::CallFar({entry.segment, static_cast<uint16_t>(entry.offset + 1)}, registers);
    EXPECT_EQ(registers.ax, 0);
}

}  // namespace
