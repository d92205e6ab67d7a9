#pragma once
// Where a writer's format code puts the bytes of its target: appended in order, and patched
// where a length or size is only known once the rows are written. The frame's sink gathers
// the bytes in OutputBuffer and writes them to the target file; tests use MemorySink.

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

class ByteSink {
public:
    virtual ~ByteSink() = default;
    // Appends `bytes` after everything appended before.
    virtual void Append(std::span<const uint8_t> bytes) = 0;
    // How many bytes have been appended: the target's length at the end.
    virtual uint32_t Size() const = 0;
    // Overwrites bytes appended before, from `offset` on (offset + size <= Size()).
    virtual void Patch(uint32_t offset, std::span<const uint8_t> bytes) = 0;

    void Append(uint8_t byte) { Append(std::span<const uint8_t>(&byte, 1)); }
    void Append(std::string_view text) {
        Append(std::span<const uint8_t>(reinterpret_cast<const uint8_t*>(text.data()), text.size()));
    }
    void AppendLe16(uint16_t value) { Append(Bytes<2>{Byte(value, 0), Byte(value, 1)}); }
    void AppendLe32(uint32_t value) { Append(Bytes<4>{Byte(value, 0), Byte(value, 1), Byte(value, 2), Byte(value, 3)}); }
    void AppendBe16(uint16_t value) { Append(Bytes<2>{Byte(value, 1), Byte(value, 0)}); }
    void AppendBe32(uint32_t value) { Append(Bytes<4>{Byte(value, 3), Byte(value, 2), Byte(value, 1), Byte(value, 0)}); }
    void PatchLe32(uint32_t offset, uint32_t value) {
        Patch(offset, Bytes<4>{Byte(value, 0), Byte(value, 1), Byte(value, 2), Byte(value, 3)});
    }
    void PatchBe32(uint32_t offset, uint32_t value) {
        Patch(offset, Bytes<4>{Byte(value, 3), Byte(value, 2), Byte(value, 1), Byte(value, 0)});
    }

private:
    template <std::size_t N>
    using Bytes = std::array<uint8_t, N>;
    static uint8_t Byte(uint32_t value, int index) { return static_cast<uint8_t>(value >> (8 * index)); }
};

// A sink that keeps the target in memory: for tests of the format code, and for small
// pieces a writer assembles before it appends them.
class MemorySink : public ByteSink {
public:
    void Append(std::span<const uint8_t> bytes) override { bytes_.insert(bytes_.end(), bytes.begin(), bytes.end()); }
    uint32_t Size() const override { return static_cast<uint32_t>(bytes_.size()); }
    void Patch(uint32_t offset, std::span<const uint8_t> bytes) override {
        std::copy(bytes.begin(), bytes.end(), bytes_.begin() + offset);
    }
    using ByteSink::Append;
    const std::vector<uint8_t>& bytes() const { return bytes_; }

private:
    std::vector<uint8_t> bytes_;
};
