// The machine's large zero-filled memories: zeros until written, zeros again after Clear,
// and owned by one object at a time.

#include "machine/zeroed_bytes.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <utility>

namespace {

bool AllZero(const machine::ZeroedBytes& bytes) {
    return std::all_of(bytes.begin(), bytes.end(), [](uint8_t byte) { return byte == 0; });
}

TEST(ZeroedBytesTest, ReadsZeroUntilWrittenAndAfterClear) {
    // Not a whole number of pages, so that the last partial page is covered too.
    for (std::size_t size : {std::size_t{1}, std::size_t{5000}, std::size_t{3 << 20} + 77}) {
        SCOPED_TRACE(size);
        machine::ZeroedBytes bytes(size);
        ASSERT_EQ(bytes.size(), size);
        EXPECT_TRUE(AllZero(bytes));
        for (std::size_t i = 0; i < size; i += 97) bytes[i] = static_cast<uint8_t>(i | 1);
        bytes[size - 1] = 0xFF;
        EXPECT_EQ(bytes[size - 1], 0xFF);
        bytes.Clear();
        EXPECT_TRUE(AllZero(bytes));
        bytes.ExpectFullUse();
        std::fill(bytes.begin(), bytes.end(), uint8_t{0x5A});
        EXPECT_EQ(std::count(bytes.begin(), bytes.end(), 0x5A), static_cast<std::ptrdiff_t>(size));
    }
}

TEST(ZeroedBytesTest, AMoveHandsOverTheBytes) {
    machine::ZeroedBytes first(100);
    first[42] = 7;
    machine::ZeroedBytes second(std::move(first));
    EXPECT_EQ(first.size(), 0u);
    EXPECT_EQ(first.data(), nullptr);
    ASSERT_EQ(second.size(), 100u);
    EXPECT_EQ(second[42], 7);
    machine::ZeroedBytes third(10);
    third = std::move(second);
    EXPECT_EQ(third.size(), 100u);
    EXPECT_EQ(third[42], 7);
    machine::ZeroedBytes empty(0);
    EXPECT_EQ(empty.begin(), empty.end());
    empty.Clear();
}

}  // namespace
