#include "ansi/sauce.h"

#include <algorithm>
#include <cstring>

namespace {

constexpr uint32_t kRecordBytes = 128;
constexpr uint32_t kCommentLinesAt = 104;  // in the record
constexpr uint32_t kCommentLineBytes = 64;
constexpr uint8_t kEndOfText = 0x1A;

bool StartsWith(std::span<const uint8_t> bytes, uint32_t at, const char* text) {
    const std::size_t length = std::strlen(text);
    return at + length <= bytes.size() && std::memcmp(bytes.data() + at, text, length) == 0;
}

}  // namespace

uint32_t ArtLength(std::span<const uint8_t> tail, uint32_t file_size) {
    // The tail is the end of the file: tail[i] is byte file_size - tail.size() + i.
    const auto tail_size = static_cast<uint32_t>(std::min<std::size_t>(tail.size(), file_size));
    tail = tail.last(tail_size);
    if (tail_size < kRecordBytes + 1) return file_size;
    const uint32_t record = tail_size - kRecordBytes;
    if (!StartsWith(tail, record, "SAUCE00")) return file_size;
    // The record alone, or behind its comment block when the record counts one and the block
    // is there.
    uint32_t description = record;
    const uint32_t comment_bytes = 5 + tail[record + kCommentLinesAt] * kCommentLineBytes;
    if (tail[record + kCommentLinesAt] > 0 && record >= comment_bytes + 1 &&
        StartsWith(tail, record - comment_bytes, "COMNT")) {
        description = record - comment_bytes;
    }
    if (tail[description - 1] != kEndOfText) return file_size;
    return file_size - tail_size + description - 1;
}
