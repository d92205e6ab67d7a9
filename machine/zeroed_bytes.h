#pragma once
// A large block of host memory that reads as zeros until written, for the emulated PC's big
// memories (video memory, extended-memory blocks). The pages come from the kernel on first
// touch, already zero, so memory the program never uses costs nothing, and clearing gives
// the pages back instead of writing every byte.

#include <cstddef>
#include <cstdint>

namespace machine {

class ZeroedBytes {
public:
    ZeroedBytes() = default;
    // `size` zero bytes; throws std::bad_alloc when the host has no room.
    explicit ZeroedBytes(std::size_t size);
    ~ZeroedBytes();
    ZeroedBytes(ZeroedBytes&& other) noexcept;
    ZeroedBytes& operator=(ZeroedBytes&& other) noexcept;
    ZeroedBytes(const ZeroedBytes&) = delete;
    ZeroedBytes& operator=(const ZeroedBytes&) = delete;

    // Every byte 0 again.
    void Clear();
    // For a block that will be written through: the host may back it with large pages,
    // which the kernel hands out (and zeroes) with far fewer faults.
    void ExpectFullUse();

    std::size_t size() const { return size_; }
    uint8_t* data() { return bytes_; }
    const uint8_t* data() const { return bytes_; }
    uint8_t& operator[](std::size_t index) { return bytes_[index]; }
    const uint8_t& operator[](std::size_t index) const { return bytes_[index]; }
    uint8_t* begin() { return bytes_; }
    uint8_t* end() { return bytes_ + size_; }
    const uint8_t* begin() const { return bytes_; }
    const uint8_t* end() const { return bytes_ + size_; }

private:
    void Unmap();

    uint8_t* bytes_ = nullptr;
    std::size_t size_ = 0;
};

}  // namespace machine
