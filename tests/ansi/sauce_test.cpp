// Where the art of a file ends: before the 1Ah that precedes a SAUCE record, with or without
// its comment block, and nowhere else.

#include "ansi/sauce.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

namespace {

// A SAUCE record of 128 bytes that counts `comment_lines` lines of comment.
std::string Record(uint8_t comment_lines) {
    std::string record = "SAUCE00" + std::string(121, ' ');
    record[104] = static_cast<char>(comment_lines);
    return record;
}

std::string Comment(int lines) { return "COMNT" + std::string(64 * static_cast<std::size_t>(lines), 'c'); }

uint32_t LengthOf(const std::string& file, std::size_t tail_bytes = kLongestSauceTail) {
    const std::vector<uint8_t> bytes(file.begin(), file.end());
    const std::size_t tail = std::min(tail_bytes, bytes.size());
    return ArtLength(std::span<const uint8_t>(bytes).last(tail), static_cast<uint32_t>(bytes.size()));
}

TEST(SauceTest, TheArtEndsAtTheEndOfTextByteBeforeTheDescription) {
    const std::string art = "\x1b[1;33mHello\r\n";
    const struct {
        const char* name;
        std::string file;
        uint32_t length;
    } cases[] = {
        {"no record", art, static_cast<uint32_t>(art.size())},
        {"record", art + "\x1a" + Record(0), static_cast<uint32_t>(art.size())},
        {"comment of one line", art + "\x1a" + Comment(1) + Record(1), static_cast<uint32_t>(art.size())},
        {"comment of three lines", art + "\x1a" + Comment(3) + Record(3), static_cast<uint32_t>(art.size())},
        {"record alone", "\x1a" + Record(0), 0},
        // Without the 1Ah before it the record is part of what is shown.
        {"record without 1Ah", art + Record(0), static_cast<uint32_t>(art.size() + 128)},
        {"comment without 1Ah", art + Comment(1) + Record(1), static_cast<uint32_t>(art.size() + 69 + 128)},
        // A record that counts a comment that is not there: the 1Ah right before the record.
        {"comment counted, missing", art + "\x1a" + Record(2), static_cast<uint32_t>(art.size())},
        {"1Ah without record", art + "\x1a", static_cast<uint32_t>(art.size() + 1)},
        {"record not at the end", art + "\x1a" + Record(0) + "x", static_cast<uint32_t>(art.size() + 130)},
        {"too short for a record", "\x1aSAUCE00", 8},
        {"empty", "", 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(LengthOf(c.file), c.length);
    }
}

TEST(SauceTest, ATailShorterThanTheFileIsItsEnd) {
    // 3000 bytes of art, then the longest comment block: the tail holds exactly the description.
    const std::string file = std::string(3000, 'a') + "\x1a" + Comment(255) + Record(255);
    EXPECT_EQ(LengthOf(file), 3000u);
    EXPECT_EQ(LengthOf(file, 200), file.size()) << "a tail too short for the comment block shows everything";
}

}  // namespace
