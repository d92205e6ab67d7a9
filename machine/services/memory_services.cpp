// platform/memory.h on the machine: conventional memory from the Memory device, everything
// above it from whatever device the bus maps there (open bus reads FFh, ignores writes).

#include <algorithm>

#include "machine/bus.h"
#include "machine/machine.h"
#include "machine/memory.h"
#include "platform/memory.h"

namespace platform {

namespace {

// Linear addresses wrap at this size; a copy starting at 10FFFFh goes on at 0 after its first
// byte.
constexpr uint32_t kAddressSpace = 0x110000;  // 1 MB plus the high memory area
constexpr uint32_t kConventional = machine::Memory::kConventionalBytes;

uint32_t Wrap(uint32_t linear) { return linear % kAddressSpace; }

// Calls `run(linear, offset, count, range)` for each stretch of [linear, linear + length)
// that one device answers; range is nullptr for conventional memory or open bus.
template <typename RunFunction>
void ForEachRun(uint32_t linear, std::size_t length, RunFunction run) {
    // Each pass covers the longest stretch one source answers: the rest of conventional memory,
    // the rest of a mapped range, or a single byte of open bus, so unmapped addresses are probed
    // one at a time.
    std::size_t done = 0;
    machine::Bus& bus = machine::CurrentMachine().bus;
    while (done < length) {
        const uint32_t at = Wrap(linear + static_cast<uint32_t>(done));
        const machine::Bus::MemoryRange* range = nullptr;
        std::size_t count = 1;
        if (at < kConventional) {
            // E.g. at = kConventional - 4 with 10 bytes left gives a run of 4, and the next pass
            // starts at the first address above conventional memory.
            count = std::min<std::size_t>(length - done, kConventional - at);
        } else if ((range = bus.MemoryAt(at)) != nullptr) {
            // range->last is the range's final byte, inclusive, hence the + 1.
            count = std::min<std::size_t>(length - done, range->last - at + 1);
        }
        run(at, done, count, range);
        done += count;
    }
}

}  // namespace

uint8_t ReadByte(FarAddress address) {
    uint8_t value = 0;
    // Single reads and writes go through the block copies, so they get the same wrap, device
    // routing and read notice.
    CopyFromMemory(&value, address, 1);
    return value;
}

void WriteByte(FarAddress address, uint8_t value) { CopyToMemory(address, &value, 1); }

uint16_t ReadWord(FarAddress address) {
    uint8_t bytes[2];
    CopyFromMemory(bytes, address, 2);
    // Little-endian: the byte at the lower address is the low byte.
    return static_cast<uint16_t>(bytes[0] | (bytes[1] << 8));
}

void WriteWord(FarAddress address, uint16_t value) {
    const uint8_t bytes[2] = {static_cast<uint8_t>(value), static_cast<uint8_t>(value >> 8)};
    CopyToMemory(address, bytes, 2);
}

uint32_t ReadDword(FarAddress address) {
    uint8_t bytes[4];
    CopyFromMemory(bytes, address, 4);
    // bytes[3] is widened before the shift, so a top bit of 1 never lands in the sign of an int.
    return bytes[0] | (bytes[1] << 8) | (bytes[2] << 16) | (uint32_t{bytes[3]} << 24);
}

void CopyToMemory(FarAddress destination, const void* source, std::size_t length) {
    machine::Memory& memory = *machine::WorkingMachine().memory;
    const auto* bytes = static_cast<const uint8_t*>(source);
    ForEachRun(destination.Linear(), length,
               [&](uint32_t at, std::size_t offset, std::size_t count,
                   const machine::Bus::MemoryRange* range) {
                   // Device writes use write_block when it exists, else one write per byte; a
                   // range with neither, and open bus, drop the bytes.
                   if (at < kConventional) {
                       std::copy_n(bytes + offset, count, memory.Pointer(at, count));
                   } else if (range != nullptr && range->device.write_block) {
                       range->device.write_block(at, bytes + offset, count);
                   } else if (range != nullptr && range->device.write) {
                       for (std::size_t i = 0; i < count; ++i) {
                           range->device.write(at + static_cast<uint32_t>(i), bytes[offset + i]);
                       }
                   }
               });
}

void CopyFromMemory(void* destination, FarAddress source, std::size_t length) {
    machine::Memory& memory = *machine::CurrentMachine().memory;
    // The bus is told of the whole span once, before any byte is copied, so whatever it does on
    // reads takes effect ahead of the copy.
    machine::CurrentMachine().bus.BeforeRead(source.Linear(), length);
    auto* bytes = static_cast<uint8_t*>(destination);
    ForEachRun(source.Linear(), length,
               [&](uint32_t at, std::size_t offset, std::size_t count,
                   const machine::Bus::MemoryRange* range) {
                   if (at < kConventional) {
                       std::copy_n(memory.Pointer(at, count), count, bytes + offset);
                   } else if (range != nullptr && range->device.read_block) {
                       range->device.read_block(at, bytes + offset, count);
                   } else if (range != nullptr && range->device.read) {
                       for (std::size_t i = 0; i < count; ++i) {
                           bytes[offset + i] = range->device.read(at + static_cast<uint32_t>(i));
                       }
                   } else {
                       // Open bus, and a device with no read function, read as FFh.
                       std::fill_n(bytes + offset, count, uint8_t{0xFF});
                   }
               });
}

bool HeapAllocate(uint32_t bytes, FarAddress& block) {
    uint32_t linear = 0;
    if (!machine::WorkingMachine().memory->Allocate(bytes, linear)) return false;
    // The linear address becomes a far pointer with offset 0 to 15 and segment linear / 16; e.g.
    // 12345h gives 1234:0005.
    block = {static_cast<uint16_t>(linear >> 4), static_cast<uint16_t>(linear & 15)};
    return true;
}

bool StaticAllocate(uint32_t bytes, FarAddress& block) {
    uint32_t linear = 0;
    if (!machine::WorkingMachine().memory->AllocateStatic(bytes, linear)) return false;
    block = {static_cast<uint16_t>(linear >> 4), static_cast<uint16_t>(linear & 15)};
    return true;
}

uint32_t HeapFreeBytes() { return machine::WorkingMachine().memory->FreeBytes(); }
uint32_t HeapMark() { return machine::WorkingMachine().memory->Mark(); }
void HeapRelease(uint32_t mark) { machine::WorkingMachine().memory->Release(mark); }

// Goes straight to the Memory device with the unwrapped linear address, bypassing ForEachRun, so
// neither the wrap nor the bus's devices apply here.
uint8_t* ConventionalPointer(FarAddress address, std::size_t length) {
    return machine::WorkingMachine().memory->Pointer(address.Linear(), length);
}

}  // namespace platform
