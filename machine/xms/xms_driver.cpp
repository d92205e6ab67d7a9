/*
 * Emulates an extended-memory driver on the machine's bus. The constructor registers a far entry
 * point and an interrupt 2Fh handler that reports the driver installed and hands out that entry.
 * Each far call lands in Call, which picks a function by AH. Functions answer in registers: AX 1
 * and BL 0 on success, or AX 0 and an error byte in BL. Blocks are host buffers in blocks_ keyed
 * by handle, and used_kb_ tracks their total against total_kb_.
 */
#include "machine/xms/xms_driver.h"

#include <algorithm>
#include <cstring>
#include <vector>

#include "machine/bus.h"
#include "machine/machine.h"
#include "platform/memory.h"

namespace machine::xms {

namespace {

constexpr uint16_t kVersion = 0x0300;      // XMS version 3.00
constexpr uint16_t kRevision = 0x0001;

// The move record at DS:SI, little-endian: length, source handle and offset, destination
// handle and offset. Handle 0 means conventional memory at a packed segment:offset.
struct MoveRecord {
    uint32_t length;
    uint16_t source_handle;
    uint32_t source_offset;
    uint16_t destination_handle;
    uint32_t destination_offset;
};

// Decodes the 16 bytes from fixed offsets 0, 4, 6, 10 and 12; dword joins two little-endian words,
// so bytes 01 00 02 00 give 0x00020001.
MoveRecord ReadMoveRecord(platform::FarAddress address) {
    uint8_t bytes[16];
    platform::CopyFromMemory(bytes, address, sizeof bytes);
    auto word = [&](int at) { return static_cast<uint16_t>(bytes[at] | (bytes[at + 1] << 8)); };
    auto dword = [&](int at) { return word(at) | (uint32_t{word(at + 2)} << 16); };
    return {dword(0), word(4), dword(6), word(10), dword(12)};
}

void Succeed(platform::Registers& registers) {
    registers.ax = 1;
    registers.set_bl(static_cast<uint8_t>(Result::kOk));
}

void Fail(platform::Registers& registers, Result result) {
    registers.ax = 0;
    registers.set_bl(static_cast<uint8_t>(result));
}

}  // namespace

XmsDriver::XmsDriver(Machine& machine, uint32_t total_kb) : machine_(machine), total_kb_(total_kb) {
    const platform::FarAddress entry =
        machine_.bus.AddFarEntry([this](platform::Registers& registers) { Call(registers); });
    // Only AX 4300h and 4310h are answered; any other multiplex call leaves the registers as they
    // were.
    machine_.bus.SetService(0x2F, [entry](platform::Registers& registers) {
        if (registers.ax == 0x4300) {
            registers.set_al(0x80);  // installed
        } else if (registers.ax == 0x4310) {
            registers.es = entry.segment;
            registers.bx = entry.offset;
        }
    });
}

void XmsDriver::Call(platform::Registers& registers) {
    switch (registers.ah()) {
        case 0x00:  // version: AX version, BX driver revision, DX = 0: no high memory area
            registers.ax = kVersion;
            registers.bx = kRevision;
            registers.dx = 0;
            return;
        case 0x08: QueryFree(registers); return;
        case 0x09: Allocate(registers); return;
        case 0x0A: Free(registers); return;
        case 0x0B: Move(registers); return;
        case 0x0E: GetHandleInformation(registers); return;
        default: Fail(registers, Result::kNotImplemented); return;
    }
}

void XmsDriver::QueryFree(platform::Registers& registers) const {
    // No fragmentation is kept, so the largest free block is all that is free.
    const auto free_kb = static_cast<uint16_t>(std::min<uint32_t>(FreeKb(), 0xFFFF));
    // AX and DX are 16-bit, so more than 65535 free KB is reported as 65535; BL becomes A0h only
    // when nothing is free.
    registers.ax = free_kb;
    registers.dx = free_kb;
    registers.set_bl(static_cast<uint8_t>(free_kb == 0 ? Result::kNoFreeMemory : Result::kOk));
}

void XmsDriver::Allocate(platform::Registers& registers) {
    const uint32_t size_kb = registers.dx;
    // The handle limit is checked before the size, so a request that fails both answers A1h; a 0
    // KB request passes and gets a handle with an empty block.
    if (blocks_.size() >= kHandleCount) return Fail(registers, Result::kNoFreeHandles);
    if (size_kb > FreeKb()) return Fail(registers, Result::kNoFreeMemory);
    while (blocks_.contains(next_handle_) || next_handle_ == 0) ++next_handle_;
    const uint16_t handle = next_handle_++;
    // A block is mostly taken to keep a whole picture.
    blocks_.emplace(handle, ZeroedBytes(std::size_t{size_kb} * 1024)).first->second.ExpectFullUse();
    used_kb_ += size_kb;
    Succeed(registers);
    registers.dx = handle;
}

void XmsDriver::Free(platform::Registers& registers) {
    const auto block = blocks_.find(registers.dx);
    if (block == blocks_.end()) return Fail(registers, Result::kInvalidHandle);
    used_kb_ -= static_cast<uint32_t>(block->second.size() / 1024);
    blocks_.erase(block);
    Succeed(registers);
}

void XmsDriver::Move(platform::Registers& registers) {
    // The record sits at DS:SI; an odd length is refused before any handle is looked up.
    const MoveRecord move = ReadMoveRecord({registers.ds, registers.si});
    if (move.length % 2 != 0) return Fail(registers, Result::kInvalidLength);

    // Each side is either a block (checked against its size) or conventional memory.
    ZeroedBytes* source = nullptr;
    ZeroedBytes* destination = nullptr;
    if (move.source_handle != 0) {
        const auto found = blocks_.find(move.source_handle);
        if (found == blocks_.end()) return Fail(registers, Result::kInvalidSourceHandle);
        source = &found->second;
        // The offset is checked first so that size minus offset cannot wrap, and comparing length
        // against that avoids overflowing offset plus length: a 4096-byte block at offset 4000
        // admits at most 96 bytes, so length 200 fails with A7h.
        if (move.source_offset > source->size()) return Fail(registers, Result::kInvalidSourceOffset);
        if (move.length > source->size() - move.source_offset) {
            return Fail(registers, Result::kInvalidLength);
        }
    }
    if (move.destination_handle != 0) {
        const auto found = blocks_.find(move.destination_handle);
        if (found == blocks_.end()) return Fail(registers, Result::kInvalidDestinationHandle);
        destination = &found->second;
        if (move.destination_offset > destination->size()) {
            return Fail(registers, Result::kInvalidDestinationOffset);
        }
        if (move.length > destination->size() - move.destination_offset) {
            return Fail(registers, Result::kInvalidLength);
        }
    }

    // A zero length passes every check and copies nothing. A side with handle 0 addresses
    // conventional memory through its packed segment:offset.
    if (source != nullptr && destination != nullptr) {
        // A block may be moved onto itself with overlap.
        std::memmove(destination->data() + move.destination_offset, source->data() + move.source_offset,
                     move.length);
    } else if (source != nullptr) {
        platform::CopyToMemory(platform::FarAddress::FromPacked(move.destination_offset),
                               source->data() + move.source_offset, move.length);
    } else if (destination != nullptr) {
        platform::CopyFromMemory(destination->data() + move.destination_offset,
                                 platform::FarAddress::FromPacked(move.source_offset), move.length);
    } else {
        // The whole source is read before anything is written, so overlapping conventional ranges
        // copy the source as it was.
        std::vector<uint8_t> staging(move.length);
        platform::CopyFromMemory(staging.data(), platform::FarAddress::FromPacked(move.source_offset),
                                 move.length);
        platform::CopyToMemory(platform::FarAddress::FromPacked(move.destination_offset),
                               staging.data(), move.length);
    }
    Succeed(registers);
}

void XmsDriver::GetHandleInformation(platform::Registers& registers) const {
    const auto block = blocks_.find(registers.dx);
    if (block == blocks_.end()) return Fail(registers, Result::kInvalidHandle);
    registers.ax = 1;
    registers.set_bh(0);  // lock count
    // BH, the lock count, is always 0; BL is the number of free handles, 27 with 5 blocks; DX is
    // the block's size in KB.
    registers.set_bl(static_cast<uint8_t>(kHandleCount - blocks_.size()));
    registers.dx = static_cast<uint16_t>(block->second.size() / 1024);
}

}  // namespace machine::xms
