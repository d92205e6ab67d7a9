#include "machine/zeroed_bytes.h"

#include <sys/mman.h>

#include <cstring>
#include <new>
#include <utility>

namespace machine {

ZeroedBytes::ZeroedBytes(std::size_t size) : size_(size) {
    if (size_ == 0) return;
    // A private anonymous mapping: zero-filled by the kernel page by page as it is touched.
    void* mapped = mmap(nullptr, size_, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (mapped == MAP_FAILED) throw std::bad_alloc();
    bytes_ = static_cast<uint8_t*>(mapped);
}

ZeroedBytes::~ZeroedBytes() { Unmap(); }

ZeroedBytes::ZeroedBytes(ZeroedBytes&& other) noexcept
    : bytes_(std::exchange(other.bytes_, nullptr)), size_(std::exchange(other.size_, 0)) {}

ZeroedBytes& ZeroedBytes::operator=(ZeroedBytes&& other) noexcept {
    if (this != &other) {
        Unmap();
        bytes_ = std::exchange(other.bytes_, nullptr);
        size_ = std::exchange(other.size_, 0);
    }
    return *this;
}

void ZeroedBytes::Clear() {
    if (bytes_ == nullptr) return;
    // Dropped pages of a private anonymous mapping read as zeros again.
    if (madvise(bytes_, size_, MADV_DONTNEED) != 0) {
        std::memset(bytes_, 0, size_);
    }
}

void ZeroedBytes::ExpectFullUse() {
    // Advice only: where large pages are not to be had, the block works as before.
    if (bytes_ != nullptr) madvise(bytes_, size_, MADV_HUGEPAGE);
}

void ZeroedBytes::Unmap() {
    if (bytes_ != nullptr) munmap(bytes_, size_);
    bytes_ = nullptr;
    size_ = 0;
}

}  // namespace machine
