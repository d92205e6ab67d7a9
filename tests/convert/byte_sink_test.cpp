// The byte sink's number forms: little- and big-endian words appended and patched.

#include "jobs/byte_sink.h"

#include <gtest/gtest.h>

namespace {

// Little-endian forms put the low byte first (0x1234 gives 34 12, 0x89ABCDEF gives EF CD AB 89),
// and big-endian forms keep the written order; the fifteen bytes are 2 + 2 + 4 + 2 + 4 + 1.
TEST(ByteSinkTest, AppendsAndPatchesWordsInBothByteOrders) {
    MemorySink sink;
    sink.Append(std::string_view("BM"));
    sink.AppendLe16(0x1234);
    sink.AppendLe32(0x89ABCDEF);
    sink.AppendBe16(0x1234);
    sink.AppendBe32(0x89ABCDEF);
    sink.Append(uint8_t{0x7F});
    EXPECT_EQ(sink.Size(), 15u);
    EXPECT_EQ(sink.bytes(), (std::vector<uint8_t>{'B', 'M', 0x34, 0x12, 0xEF, 0xCD, 0xAB, 0x89, 0x12, 0x34,
                                                  0x89, 0xAB, 0xCD, 0xEF, 0x7F}));
    // Patches overwrite in place without growing the sink: offset 2 covers the 16-bit word and
    // half the next, so bytes 6 and 7 keep AB 89, while offset 10 covers the big-endian 32-bit
    // word exactly.
    sink.PatchLe32(2, 0x01020304);
    sink.PatchBe32(10, 0x01020304);
    EXPECT_EQ(sink.bytes(), (std::vector<uint8_t>{'B', 'M', 0x04, 0x03, 0x02, 0x01, 0xAB, 0x89, 0x12, 0x34,
                                                  0x01, 0x02, 0x03, 0x04, 0x7F}));
}

}  // namespace
