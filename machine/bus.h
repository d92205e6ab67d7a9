#pragma once
// How the program's platform calls find the device that answers them: software interrupt
// services, far-call entry points, I/O ports and the memory above conventional memory.
// Each device maps what it answers when it is built, so no central switch names devices.

#include <array>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <vector>

#include "platform/interrupts.h"
#include "platform/memory.h"
#include "platform/registers.h"

namespace machine {

class Bus {
public:
    using Service = std::function<void(platform::Registers&)>;

    struct PortDevice {
        std::function<uint8_t(uint16_t port)> in;
        std::function<void(uint16_t port, uint8_t value)> out;
    };

    struct MemoryDevice {
        std::function<uint8_t(uint32_t linear)> read;
        std::function<void(uint32_t linear, uint8_t value)> write;
        // Optional block forms for speed; byte forms are used when these are empty.
        std::function<void(uint32_t linear, uint8_t* destination, std::size_t length)> read_block;
        std::function<void(uint32_t linear, const uint8_t* source, std::size_t length)> write_block;
    };

    Bus();

    // The BIOS, DOS or driver code behind interrupt `number`.
    void SetService(uint8_t number, Service service);
    // What INT `number` does: the program's own handler when it installed one, else the
    // machine's service; an interrupt with neither returns with the registers unchanged.
    void CallInterrupt(uint8_t number, platform::Registers& registers);
    // The program's view of the vector table: nullptr stands for the machine's own service.
    platform::InterruptHandler ProgramVector(uint8_t number) const { return vectors_[number]; }
    void SetProgramVector(uint8_t number, platform::InterruptHandler handler) {
        vectors_[number] = handler;
    }

    // Far-call entry points handed out to the program (an XMS driver's).
    platform::FarAddress AddFarEntry(Service service);
    void CallFar(platform::FarAddress entry, platform::Registers& registers);

    void MapPorts(uint16_t first, uint16_t last, PortDevice device);
    uint8_t In(uint16_t port);
    void Out(uint16_t port, uint8_t value);

    // Memory from A0000h up (conventional memory is the Memory device's).
    struct MemoryRange {
        uint32_t first;
        uint32_t last;
        MemoryDevice device;
    };
    void MapMemory(uint32_t first, uint32_t last, MemoryDevice device);
    const MemoryRange* MemoryAt(uint32_t linear) const;  // nullptr: open bus

    // Runs `before_read` whenever the program reads conventional memory in [first, last],
    // so that a device can bring values the real BIOS keeps current from its interrupts
    // (the tick count) up to date first.
    void WatchReads(uint32_t first, uint32_t last, std::function<void()> before_read);
    void BeforeRead(uint32_t first, std::size_t length);

private:

    std::array<Service, 256> services_;
    std::array<platform::InterruptHandler, 256> vectors_{};
    std::vector<Service> far_entries_;
    std::vector<PortDevice> port_devices_;
    std::vector<uint16_t> port_map_;  // port -> 1 + index into port_devices_, 0 = unconnected
    std::vector<MemoryRange> memory_ranges_;
    struct ReadWatch {
        uint32_t first;
        uint32_t last;
        std::function<void()> before_read;
    };
    std::vector<ReadWatch> read_watches_;
};

}  // namespace machine
