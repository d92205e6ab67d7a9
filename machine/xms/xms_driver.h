#pragma once
// An extended-memory driver: found through the multiplex interrupt (2Fh, AX=4300h and
// 4310h) and called through its far entry point with the function number in AH. Blocks are
// host memory; the answers, limits and error bytes are the driver's own.

#include <cstdint>
#include <map>

#include "machine/zeroed_bytes.h"
#include "platform/registers.h"

namespace machine {
class Machine;
}

namespace machine::xms {

// The error bytes a driver returns in BL.
enum class Result : uint8_t {
    kOk = 0x00,
    kNotImplemented = 0x80,
    kNoFreeMemory = 0xA0,
    kNoFreeHandles = 0xA1,
    kInvalidHandle = 0xA2,
    kInvalidSourceHandle = 0xA3,
    kInvalidSourceOffset = 0xA4,
    kInvalidDestinationHandle = 0xA5,
    kInvalidDestinationOffset = 0xA6,
    kInvalidLength = 0xA7,
    kBlockLocked = 0xAB,
};

class XmsDriver {
public:
    static constexpr int kHandleCount = 32;

    // `total_kb` of extended memory; the machine builds no driver when it is 0.
    XmsDriver(Machine& machine, uint32_t total_kb);

    // The far entry point: one call, function number in AH.
    void Call(platform::Registers& registers);

    uint32_t FreeKb() const { return total_kb_ - used_kb_; }
    std::size_t BlockCount() const { return blocks_.size(); }

private:
    void QueryFree(platform::Registers& registers) const;
    void Allocate(platform::Registers& registers);
    void Free(platform::Registers& registers);
    void Move(platform::Registers& registers);
    void GetHandleInformation(platform::Registers& registers) const;

    Machine& machine_;
    uint32_t total_kb_;
    uint32_t used_kb_ = 0;
    uint16_t next_handle_ = 1;
    std::map<uint16_t, ZeroedBytes> blocks_;
};

}  // namespace machine::xms
