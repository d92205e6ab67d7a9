#include "machine/bus.h"

#include <cassert>
#include <utility>

namespace machine {

namespace {
// Far entry points live in a segment of their own in the BIOS area, one offset each.
constexpr uint16_t kFarEntrySegment = 0xF800;
}  // namespace

Bus::Bus() : port_map_(0x10000, 0) {}

void Bus::SetService(uint8_t number, Service service, Activity activity) {
    services_[number] = std::move(service);
    service_activity_[number] = activity;
}

void Bus::CallInterrupt(uint8_t number, platform::Registers& registers) {
    if (service_activity_[number] == Activity::kWork) Work();
    if (vectors_[number] != nullptr) {
        vectors_[number](registers);
    } else if (services_[number]) {
        services_[number](registers);
    }
}

platform::FarAddress Bus::AddFarEntry(Service service) {
    far_entries_.push_back(std::move(service));
    return {kFarEntrySegment, static_cast<uint16_t>(far_entries_.size() - 1)};
}

void Bus::CallFar(platform::FarAddress entry, platform::Registers& registers) {
    Work();
    // A call to an address nobody handed out would crash a real machine; here it returns.
    if (entry.segment == kFarEntrySegment && entry.offset < far_entries_.size()) {
        far_entries_[entry.offset](registers);
    }
}

void Bus::MapPorts(uint16_t first, uint16_t last, PortDevice device, Activity activity) {
    assert(first <= last);
    port_devices_.push_back(std::move(device));
    port_device_activity_.push_back(activity);
    const auto index = static_cast<uint16_t>(port_devices_.size());
    for (uint32_t port = first; port <= last; ++port) port_map_[port] = index;
}

uint8_t Bus::In(uint16_t port) {
    const uint16_t index = port_map_[port];
    if (index == 0 || port_device_activity_[index - 1] == Activity::kWork) Work();
    if (index == 0 || !port_devices_[index - 1].in) return 0xFF;
    return port_devices_[index - 1].in(port);
}

void Bus::Out(uint16_t port, uint8_t value) {
    const uint16_t index = port_map_[port];
    if (index == 0 || port_device_activity_[index - 1] == Activity::kWork) Work();
    if (index != 0 && port_devices_[index - 1].out) port_devices_[index - 1].out(port, value);
}

void Bus::MapMemory(uint32_t first, uint32_t last, MemoryDevice device) {
    assert(first <= last);
    memory_ranges_.push_back({first, last, std::move(device)});
}

const Bus::MemoryRange* Bus::MemoryAt(uint32_t linear) const {
    // The latest mapping wins where ranges overlap, as with ports, so that a test can put a
    // device of its own over the adapter's memory.
    for (auto range = memory_ranges_.rbegin(); range != memory_ranges_.rend(); ++range) {
        if (linear >= range->first && linear <= range->last) return &*range;
    }
    return nullptr;
}

void Bus::WatchReads(uint32_t first, uint32_t last, std::function<void()> before_read) {
    assert(first <= last);
    read_watches_.push_back({first, last, std::move(before_read)});
}

void Bus::BeforeRead(uint32_t first, std::size_t length) {
    if (length > 0 && (first < kBiosDataFirst || first + length - 1 > kBiosDataLast)) Work();
    for (const ReadWatch& watch : read_watches_) {
        if (length > 0 && first <= watch.last && first + length - 1 >= watch.first) watch.before_read();
    }
}

}  // namespace machine
