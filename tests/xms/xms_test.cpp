// The extended-memory interface against the machine's driver, and what it hands a driver.

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <functional>
#include <numeric>
#include <string>

#include "machine/machine.h"
#include "machine/program_end.h"
#include "machine/xms/xms_driver.h"
#include "platform/memory.h"
#include "tests/support/test_machine.h"
#include "xms/xms.h"

namespace {

// Sets up a machine with xms_kb kilobytes of extended memory and binds the interface to it with
// XmsInit. pc must be declared before machine, because the reference is taken from pc once pc has
// been built.
struct XmsMachine {
    explicit XmsMachine(uint32_t xms_kb)
        : pc([xms_kb](machine::Settings& settings) { settings.xms_kb = xms_kb; }), machine(pc.machine()) {
        XmsInit();
    }
    test_support::TestMachine pc;
    machine::Machine& machine;
};

// HeapBlock uses EXPECT rather than ASSERT, so a failed allocation is reported and the test keeps
// running.
platform::FarAddress HeapBlock(uint32_t bytes) {
    platform::FarAddress block;
    EXPECT_TRUE(platform::HeapAllocate(bytes, block));
    return block;
}

TEST(XmsTest, NoDriverMeansNotPresent) {
    // With no extended memory configured, XmsInit leaves XmsPresent false.
    XmsMachine bound(0);
    EXPECT_FALSE(XmsPresent);
}

TEST(XmsTest, BytesMovedIntoABlockComeBackExactlyAndFreeingReturnsTheMemory) {
    XmsMachine bound(1024);
    ASSERT_TRUE(XmsPresent);
    EXPECT_EQ(XmsLargestFreeKb(), 1024);

    uint16_t handle = 0;
    ASSERT_TRUE(XmsAllocate(300, handle));
    // Allocating 300 KB from the 1024 KB pool leaves 724 KB free.
    EXPECT_EQ(XmsLargestFreeKb(), 724);

    const platform::FarAddress line = HeapBlock(4000);
    const platform::FarAddress back = HeapBlock(4000);
    uint8_t* bytes = platform::ConventionalPointer(line, 4000);
    // The values start at 7 and wrap modulo 256, so a misplaced 256-byte stretch would still show
    // up.
    std::iota(bytes, bytes + 4000, uint8_t{7});
    // The last line of the block: offsets are 32-bit and reach past 64 KB.
    const uint32_t offset = 300 * 1024 - 4000;
    ASSERT_TRUE(ToXms(4000, line, handle, offset));
    ASSERT_TRUE(FromXms(4000, back, handle, offset));
    EXPECT_TRUE(std::equal(bytes, bytes + 4000, platform::ConventionalPointer(back, 4000)));

    ASSERT_TRUE(XmsFree(handle));
    EXPECT_EQ(XmsLargestFreeKb(), 1024);
    // A count of zero shows the driver really gave the block up, not just the free-space figure.
    EXPECT_EQ(bound.machine.xms->BlockCount(), 0u);
}

TEST(XmsTest, FailuresReportTheDriversErrorByteAndText) {
    XmsMachine bound(64);
    uint16_t handle = 0xBEEF;
    // 65 KB cannot fit in a 64 KB pool.
    EXPECT_FALSE(XmsAllocate(65, handle));
    EXPECT_EQ(handle, 0xBEEF);  // untouched on failure
    EXPECT_EQ(XmsErrorText(), "No more free extended memory");

    ASSERT_TRUE(XmsAllocate(1, handle));
    const platform::FarAddress line = HeapBlock(16);
    struct Case {
        const char* what;
        std::function<bool()> call;
        const char* text;
    };
    // The block is 1 KB. 1016 + 16 bytes overruns it, which is reported as a bad length. Offset
    // 4096 lies outside it. handle + 1 was never allocated.
    const Case cases[] = {
        {"odd length", [&] { return ToXms(3, line, handle, 0); }, "Invalid length"},
        {"past the block's end", [&] { return ToXms(16, line, handle, 1024 - 8); }, "Invalid length"},
        {"offset outside the block", [&] { return ToXms(2, line, handle, 4096); },
         "Invalid destination offset"},
        {"unknown destination", [&] { return ToXms(2, line, handle + 1, 0); },
         "Invalid destination handle"},
        {"unknown source", [&] { return FromXms(2, line, handle + 1, 0); }, "Invalid source handle"},
        {"free an unknown handle", [&] { return XmsFree(handle + 1); }, "Invalid handle"},
    };
    for (const Case& c : cases) {
        EXPECT_FALSE(c.call()) << c.what;
        EXPECT_EQ(XmsErrorText(), c.text) << c.what;
    }

    // Zero-kilobyte blocks still use up handles, so these calls together with `handle` fill every
    // one of the kHandleCount slots.
    for (int more = 1; more < machine::xms::XmsDriver::kHandleCount; ++more) {
        uint16_t extra = 0;
        ASSERT_TRUE(XmsAllocate(0, extra));
    }
    EXPECT_FALSE(XmsAllocate(0, handle));
    EXPECT_EQ(XmsErrorText(), "No more XMS handles");
}

TEST(XmsTest, ErrorTextsOfTheTable) {
    XmsMachine bound(64);
    // Bytes outside the driver's table, 00h among them, map to the generic text.
    const std::pair<uint8_t, std::string> cases[] = {
        {0xA7, "Invalid length"},
        {0x82, "A20 Error occured"},
        {0x92, "Size is smaller then /HMAMIN= parameter"},
        {0xB2, "Invalid UMB segment number"},
        {0x00, "Unknown XMS error"},
        {0xFF, "Unknown XMS error"},
    };
    for (const auto& [code, text] : cases) {
        XmsLastError = code;
        EXPECT_EQ(XmsErrorText(), text) << int(code);
    }
}

TEST(XmsTest, AFatalErrorEndsTheProgramWithTheDriversMessage) {
    XmsMachine bound(64);
    // The failed free leaves "Invalid handle" as the last error, which XmsFatal then prints
    // followed by a newline before ending with exit code 1.
    EXPECT_FALSE(XmsFree(99));
    try {
        XmsFatal();
        FAIL() << "XmsFatal returned";
    } catch (const machine::ProgramEnd& end) {
        EXPECT_EQ(end.exit_code, 1);
    }
    EXPECT_EQ(bound.machine.standard_output, "Invalid handle\n");
}

// Moves `length` bytes with the driver's function 0Bh; handle 0 with a packed real-mode address
// is conventional memory.
bool DriverMove(XmsMachine& bound, uint32_t length, uint16_t from_handle, uint32_t from, uint16_t to_handle,
                uint32_t to) {
    // The 16-byte record is little-endian: length (4 bytes), source handle (2), source offset (4),
    // destination handle (2), destination offset (4).
    const platform::FarAddress record = HeapBlock(16);
    uint8_t* bytes = platform::ConventionalPointer(record, 16);
    auto put = [&](int at, uint32_t value, int count) {
        for (int i = 0; i < count; ++i) bytes[at + i] = static_cast<uint8_t>(value >> (8 * i));
    };
    put(0, length, 4);
    put(4, from_handle, 2);
    put(6, from, 4);
    put(10, to_handle, 2);
    put(12, to, 4);
    platform::Registers registers{};
    // AH = 0Bh selects the move function, DS:SI points at the record, and AX = 1 means success.
    registers.ax = 0x0B00;
    registers.ds = record.segment;
    registers.si = record.offset;
    bound.machine.xms->Call(registers);
    return registers.ax == 1;
}

TEST(XmsTest, ANewBlockReadsZeroAndAMoveWithinABlockMayOverlap) {
    XmsMachine bound(1024);
    uint16_t handle = 0;
    ASSERT_TRUE(XmsAllocate(512, handle));
    const platform::FarAddress line = HeapBlock(1000);
    uint8_t* bytes = platform::ConventionalPointer(line, 1000);
    // Bytes from the middle of a block never written: zeros, as a freshly allocated block holds.
    std::fill(bytes, bytes + 1000, uint8_t{0xEE});
    // Offset 300000 lies inside the 512 KB block, which is 524288 bytes.
    ASSERT_TRUE(FromXms(1000, line, handle, 300000));
    EXPECT_TRUE(std::all_of(bytes, bytes + 1000, [](uint8_t byte) { return byte == 0; }));

    std::iota(bytes, bytes + 1000, uint8_t{1});
    ASSERT_TRUE(ToXms(1000, line, handle, 400000));
    // Up by 10 and back down by 20, each onto bytes of its own source.
    ASSERT_TRUE(DriverMove(bound, 1000, handle, 400000, handle, 400010));
    ASSERT_TRUE(DriverMove(bound, 1000, handle, 400010, handle, 399990));
    ASSERT_TRUE(FromXms(1000, line, handle, 399990));
    for (int i = 0; i < 1000; ++i) ASSERT_EQ(bytes[i], static_cast<uint8_t>(i + 1)) << "byte " << i;
    ASSERT_TRUE(XmsFree(handle));
}

// A driver of the test's own, to see the move record exactly as the interface writes it.
std::array<uint8_t, 16> SeenRecord;

TEST(XmsTest, AMoveIntoConventionalMemoryPassesHandleZeroAndThePackedAddress) {
    XmsMachine bound(64);
    // The spy keeps the 16 bytes at DS:SI for function 0Bh and answers success to every call.
    const platform::FarAddress spy = bound.machine.bus.AddFarEntry([](platform::Registers& r) {
        if (r.ah() == 0x0B) platform::CopyFromMemory(SeenRecord.data(), {r.ds, r.si}, 16);
        r.ax = 1;
    });
    // On interrupt 2Fh, AX = 4300h reports a driver with AL = 80h, and AX = 4310h gives the spy's
    // entry in ES:BX. The second XmsInit then binds to the spy.
    bound.machine.bus.SetService(0x2F, [spy](platform::Registers& r) {
        if (r.ax == 0x4300) r.set_al(0x80);
        if (r.ax == 0x4310) {
            r.es = spy.segment;
            r.bx = spy.offset;
        }
    });
    XmsInit();
    // A conventional address is passed as a 32-bit value with the offset in the low word and the
    // segment in the high word.
    ASSERT_TRUE(FromXms(640, {0xA000, 0x1234}, 7, 0x12345));
    const std::array<uint8_t, 16> expected = {
        0x80, 0x02, 0x00, 0x00,  // length 640
        0x07, 0x00,              // source handle 7
        0x45, 0x23, 0x01, 0x00,  // source offset 12345h
        0x00, 0x00,              // destination handle 0: conventional memory
        0x34, 0x12, 0x00, 0xA0,  // A000:1234, offset low word, segment high word
    };
    EXPECT_EQ(SeenRecord, expected);
}

}  // namespace
