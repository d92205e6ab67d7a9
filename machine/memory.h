#pragma once
// Conventional memory (the first 640 KB): interrupt table, BIOS data area at 400h, and the
// program's heap. The video segments above it belong to the adapter.

#include <cstddef>
#include <cstdint>
#include <vector>

namespace machine {

class Memory {
public:
    static constexpr uint32_t kConventionalBytes = 0xA0000;
    static constexpr uint32_t kBiosDataArea = 0x400;

    explicit Memory(uint32_t heap_bytes);

    // Host pointer to conventional memory at `linear`; `length` bytes must fit below A0000h.
    uint8_t* Pointer(uint32_t linear, std::size_t length = 1);

    uint8_t Byte(uint32_t linear) const { return ram_[linear]; }
    void SetByte(uint32_t linear, uint8_t value) { ram_[linear] = value; }
    uint16_t Word(uint32_t linear) const;
    void SetWord(uint32_t linear, uint16_t value);

    // The program's data segment below the heap, handed out once and never released.
    bool AllocateStatic(uint32_t bytes, uint32_t& linear);

    // The program's heap: [heap_start, heap_start + heap_bytes) with a bump pointer.
    bool Allocate(uint32_t bytes, uint32_t& linear);
    uint32_t FreeBytes() const;
    uint32_t Mark() const { return heap_top_; }
    void Release(uint32_t mark);

private:
    std::vector<uint8_t> ram_;
    uint32_t static_top_;
    [[maybe_unused]] uint32_t heap_start_;  // checked by assertions only
    uint32_t heap_end_;
    uint32_t heap_top_;
};

}  // namespace machine
