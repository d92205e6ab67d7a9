// The codec's long-lived blocks on the program heap.

#include "pcx/codec_buffers.h"

#include <gtest/gtest.h>

#include "platform/memory.h"
#include "tests/support/test_machine.h"

namespace {

TEST(CodecBuffersTest, TakesTheRingOutputAndLineBlocksFromTheHeapInOrder) {
    test_support::TestMachine pc;
    const uint32_t free_before = platform::HeapFreeBytes();
    ASSERT_TRUE(AllocateCodecBuffers());
    // Four paragraph-aligned blocks: 45001, 45001, 45001 and 15204 bytes.
    EXPECT_EQ(free_before - platform::HeapFreeBytes(), 3u * 45008 + 15216);
    const CodecBlock* blocks[] = {&RingBuffer[0], &RingBuffer[1], &OutputBuffer, &EncodedLine};
    for (int i = 0; i < 4; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(blocks[i]->address.offset, 0);
        // The host bytes are the conventional memory at the block's address.
        blocks[i]->bytes[0] = static_cast<uint8_t>(0x40 + i);
        EXPECT_EQ(platform::ReadByte(blocks[i]->address), 0x40 + i);
        if (i > 0) {
            EXPECT_GT(blocks[i]->address.Linear(), blocks[i - 1]->address.Linear());
        }
    }
}

TEST(CodecBuffersTest, ReportsAHeapTooSmallForThem) {
    test_support::TestMachine pc([](machine::Settings& settings) { settings.heap_bytes = 100000; });
    EXPECT_FALSE(AllocateCodecBuffers());
}

}  // namespace
