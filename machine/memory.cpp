#include "machine/memory.h"

#include <cassert>

namespace machine {

namespace {
// The heap starts above the interrupt table, the BIOS data area and where DOS and the
// program's code would sit; the rest of conventional memory is the heap, up to the
// configured size.
constexpr uint32_t kStaticStart = 0x1000;
constexpr uint32_t kHeapStart = 0x10000;
}  // namespace

Memory::Memory(uint32_t heap_bytes)
    : ram_(kConventionalBytes, 0),
      static_top_(kStaticStart),
      heap_start_(kHeapStart),
      heap_end_(heap_bytes > kConventionalBytes - kHeapStart ? kConventionalBytes
                                                             : kHeapStart + heap_bytes),
      heap_top_(kHeapStart) {}

uint8_t* Memory::Pointer(uint32_t linear, std::size_t length) {
    if (linear > kConventionalBytes || length > kConventionalBytes - linear) return nullptr;
    return ram_.data() + linear;
}

uint16_t Memory::Word(uint32_t linear) const {
    return static_cast<uint16_t>(ram_[linear] | (ram_[linear + 1] << 8));
}

void Memory::SetWord(uint32_t linear, uint16_t value) {
    ram_[linear] = static_cast<uint8_t>(value);
    ram_[linear + 1] = static_cast<uint8_t>(value >> 8);
}

bool Memory::AllocateStatic(uint32_t bytes, uint32_t& linear) {
    const uint64_t rounded = (uint64_t{bytes} + 15) & ~uint64_t{15};
    if (rounded > kHeapStart - static_top_) return false;
    linear = static_top_;
    static_top_ += static_cast<uint32_t>(rounded);
    return true;
}

bool Memory::Allocate(uint32_t bytes, uint32_t& linear) {
    // Blocks are whole paragraphs so that each starts at offset 0 of its segment.
    const uint64_t rounded = (uint64_t{bytes} + 15) & ~uint64_t{15};
    if (rounded > heap_end_ - heap_top_) return false;
    linear = heap_top_;
    heap_top_ += static_cast<uint32_t>(rounded);
    return true;
}

uint32_t Memory::FreeBytes() const { return heap_end_ - heap_top_; }

void Memory::Release(uint32_t mark) {
    assert(mark >= heap_start_ && mark <= heap_top_);
    heap_top_ = mark;
}

}  // namespace machine
