#pragma once
// How the program's platform calls find the device that answers them: software interrupt
// services, far-call entry points, I/O ports and the memory above conventional memory.
// Each device maps what it answers when it is built, so no central switch names devices.
//
// The bus also counts the program's work. Every call of the program into the machine is
// work (DOS, the video BIOS, ports and memory, the heap, extended memory, the printer),
// except looking at the keyboard or the clock: the services and ports a device maps as
// Activity::kWaiting (the keyboard, the timer), and reads of the BIOS data area (the tick
// count, the shift flags). A program that asks the keyboard twice with no work in between
// is waiting for a key; that is when the headless key script presses one.

#include <array>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <utility>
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

    // What calling a device's services or ports is for the program.
    enum class Activity { kWork, kWaiting };

    Bus();

    // The BIOS, DOS or driver code behind interrupt `number`.
    void SetService(uint8_t number, Service service, Activity activity = Activity::kWork);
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

    void MapPorts(uint16_t first, uint16_t last, PortDevice device, Activity activity = Activity::kWork);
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
    // The program reads memory: runs the watches and counts the read as work unless it
    // stays in the BIOS data area.
    void BeforeRead(uint32_t first, std::size_t length);

    // Runs `listener` each time the program starts to wait for a key with none in the
    // keyboard buffer (so that a printer can end the job the program has finished).
    void OnProgramWaits(std::function<void()> listener) { wait_listeners_.push_back(std::move(listener)); }
    void ProgramWaits() {
        for (const auto& listener : wait_listeners_) listener();
    }

    // A call of the program that is work, made outside the bus (DOS, memory writes, the heap).
    void Work() { ++work_done_; }
    // How much work the program has done so far; compare two answers to see whether it
    // worked in between.
    uint64_t WorkDone() const { return work_done_; }

private:
    // The BIOS's variables at 0400h-04FFh, which a waiting program looks at.
    static constexpr uint32_t kBiosDataFirst = 0x400;
    static constexpr uint32_t kBiosDataLast = 0x4FF;

    std::array<Service, 256> services_;
    std::array<Activity, 256> service_activity_{};  // kWork, unless mapped otherwise
    std::array<platform::InterruptHandler, 256> vectors_{};
    std::vector<Service> far_entries_;
    std::vector<PortDevice> port_devices_;
    std::vector<uint16_t> port_map_;  // port -> 1 + index into port_devices_, 0 = unconnected
    std::vector<MemoryRange> memory_ranges_;
    std::vector<Activity> port_device_activity_;  // one per port device
    uint64_t work_done_ = 0;
    struct ReadWatch {
        uint32_t first;
        uint32_t last;
        std::function<void()> before_read;
    };
    std::vector<ReadWatch> read_watches_;
    std::vector<std::function<void()>> wait_listeners_;
};

}  // namespace machine
