/*
 * Queries the video BIOS extension through interrupt 10h, each call handing it a fresh 256-byte
 * heap block in ES:DI. GetVesaInfo uses function 4F00h and requires AX = 004Fh and the bytes VESA
 * at the block's start. It then reads the version word at offset 4 and follows the far pointers at
 * offsets 6 (name) and 14 (mode list). IsModeSupported uses function 4F01h with the mode in CX and
 * tests bit 0 of the returned block's first word.
 */
#include "vbeprobe/vesa_bios.h"

#include <algorithm>

#include "platform/interrupts.h"
#include "platform/memory.h"

namespace {

constexpr uint16_t kVesaSuccess = 0x004F;
constexpr std::size_t kBlockSize = 256;
constexpr std::size_t kMaxNameLength = 255;
constexpr std::size_t kMaxModes = 256;
constexpr uint16_t kModeListEnd = 0xFFFF;

// A 256-byte block on the heap for the BIOS to fill, given back when it goes away.
class BiosBlock {
public:
    // The heap mark is taken before allocating, so the destructor's release gives back this block
    // and anything allocated after it.
    BiosBlock() : mark_(platform::HeapMark()) { allocated_ = platform::HeapAllocate(kBlockSize, address_); }
    ~BiosBlock() { platform::HeapRelease(mark_); }
    BiosBlock(const BiosBlock&) = delete;
    BiosBlock& operator=(const BiosBlock&) = delete;

    bool allocated() const { return allocated_; }
    platform::FarAddress address() const { return address_; }

private:
    uint32_t mark_;
    bool allocated_ = false;
    platform::FarAddress address_;
};

platform::Registers CallWithBlock(uint16_t function, uint16_t cx, platform::FarAddress block) {
    platform::Registers registers;
    registers.ax = function;
    registers.cx = cx;
    registers.es = block.segment;
    registers.di = block.offset;
    platform::Interrupt(0x10, registers);
    return registers;
}

platform::FarAddress FarPointerAt(platform::FarAddress block, uint16_t offset) {
    // Reads four bytes at the given offset into the block and unpacks them with FromPacked into a
    // segment and offset.
    const uint32_t value = platform::ReadDword({block.segment, static_cast<uint16_t>(block.offset + offset)});
    return platform::FarAddress::FromPacked(value);
}

// Only the offset moves, wrapping at 16 bits within the same segment.
platform::FarAddress Advance(platform::FarAddress address, uint16_t bytes) {
    return {address.segment, static_cast<uint16_t>(address.offset + bytes)};
}

}  // namespace

bool GetVesaInfo(VesaInfo& info) {
    const BiosBlock storage;
    if (!storage.allocated()) return false;
    const platform::FarAddress block = storage.address();
    if (CallWithBlock(0x4F00, 0, block).ax != kVesaSuccess) return false;
    char signature[4];
    platform::CopyFromMemory(signature, block, sizeof signature);
    // Compares exactly four bytes, so no terminating zero is expected after VESA.
    if (!std::equal(signature, signature + 4, "VESA")) return false;

    info.version = platform::ReadWord(Advance(block, 4));
    info.oem_name.clear();
    platform::FarAddress name = FarPointerAt(block, 6);
    // Stops at a zero byte or after 255 characters.
    for (uint8_t c = platform::ReadByte(name); c != 0 && info.oem_name.size() < kMaxNameLength;
         c = platform::ReadByte(name)) {
        info.oem_name += static_cast<char>(c);
        name = Advance(name, 1);
    }
    info.modes.clear();
    platform::FarAddress list = FarPointerAt(block, 14);
    // Stops at FFFFh or after 256 entries; the end marker itself is not stored.
    for (uint16_t mode = platform::ReadWord(list); mode != kModeListEnd && info.modes.size() < kMaxModes;
         mode = platform::ReadWord(list)) {
        info.modes.push_back(mode);
        list = Advance(list, 2);
    }
    return true;
}

bool IsModeSupported(uint16_t mode) {
    const BiosBlock storage;
    if (!storage.allocated()) return false;
    const platform::FarAddress block = storage.address();
    if (CallWithBlock(0x4F01, mode, block).ax != kVesaSuccess) return false;
    // Bit 0 of the mode attribute word returned in the block.
    return (platform::ReadWord(block) & 0x0001) != 0;
}
