#pragma once
// The real-mode address space as the program sees it: conventional memory (where the heap
// lives), the BIOS data area at 0040h, the graphics window at A000h, the text buffers at
// B000h and B800h and the video ROM at C000h. Accesses to the video segments go through the
// adapter (planes, map mask, banks), so they are functions, not pointers.

#include <cstddef>
#include <cstdint>

namespace platform {

struct FarAddress {
    uint16_t segment = 0;
    uint16_t offset = 0;

    uint32_t Linear() const { return (uint32_t{segment} << 4) + offset; }
    // The form the XMS move record uses for conventional memory: offset low, segment high.
    uint32_t Packed() const { return (uint32_t{segment} << 16) | offset; }
    static FarAddress FromPacked(uint32_t packed) {
        return {static_cast<uint16_t>(packed >> 16), static_cast<uint16_t>(packed)};
    }
};

inline constexpr uint16_t kBiosDataSegment = 0x0040;
inline constexpr uint16_t kGraphicsSegment = 0xA000;
inline constexpr uint16_t kMonoTextSegment = 0xB000;
inline constexpr uint16_t kColorTextSegment = 0xB800;
inline constexpr uint16_t kVideoRomSegment = 0xC000;

uint8_t ReadByte(FarAddress address);
void WriteByte(FarAddress address, uint8_t value);
uint16_t ReadWord(FarAddress address);  // little-endian
void WriteWord(FarAddress address, uint16_t value);
uint32_t ReadDword(FarAddress address);

// Block copies; an address range may cross from one region into the next, as on the bus.
void CopyToMemory(FarAddress destination, const void* source, std::size_t length);
void CopyFromMemory(void* destination, FarAddress source, std::size_t length);

// The program's heap: a region of conventional memory with mark and release, like the
// run-time library's. Blocks are paragraph-aligned so that their offset is 0.
bool HeapAllocate(uint32_t bytes, FarAddress& block);
uint32_t HeapFreeBytes();
uint32_t HeapMark();
void HeapRelease(uint32_t mark);

// The program's data segment: fixed storage for the whole run, outside the heap, for
// module records the machine reads by address (the XMS move record). Never released.
bool StaticAllocate(uint32_t bytes, FarAddress& block);

// A host pointer to `length` bytes of conventional memory (below A000h) at `address`, for
// the program's own buffers there; nullptr when the range leaves conventional memory.
uint8_t* ConventionalPointer(FarAddress address, std::size_t length);

}  // namespace platform
