// The adapter as the machine sees it: built from a personality, mapped onto the bus
// (interrupt 10h, ports 3B0h-3DFh, memory A0000h-BFFFFh and the ROM at C0000h).

#include "machine/vga/adapter.h"

#include <stdexcept>

#include "machine/machine.h"
#include "machine/vga/private/bios.h"
#include "machine/vga/private/chip_family.h"
#include "machine/vga/private/registers.h"
#include "machine/vga/private/render.h"
#include "machine/vga/private/scan_out.h"
#include "machine/vga/private/state.h"
#include "machine/vga/private/video_memory.h"

namespace machine::vga {

namespace {

// Video memory occupies linear A0000h-BFFFFh, and the video BIOS ROM starts directly above it at
// C0000h.
constexpr uint32_t kVideoMemoryFirst = 0xA0000;
constexpr uint32_t kVideoMemoryLast = 0xBFFFF;
constexpr uint32_t kRomFirst = 0xC0000;

// Looks up a personality by name; an unknown name throws std::invalid_argument, and the message
// lists every known name.
const Personality& PersonalityNamed(const std::string& name) {
    const Personality* personality = FindPersonality(name);
    if (personality == nullptr) {
        throw std::invalid_argument("unknown video adapter \"" + name + "\" (known: " +
                                    KnownPersonalities() + ")");
    }
    return *personality;
}

}  // namespace

State::State(Machine& owner, const Personality& chosen, uint32_t vram_kb)
    : machine(owner), personality(chosen), vram(std::size_t{vram_kb} * 1024) {}

bool IsKnownPersonality(const std::string& name) { return FindPersonality(name) != nullptr; }

std::string KnownPersonalities() { return PersonalityNames(); }

Adapter::Adapter(Machine& machine, const std::string& personality, uint32_t vram_kb_or_zero) {
    const Personality& chosen = PersonalityNamed(personality);
    // A nonzero vram_kb_or_zero overrides the personality's own memory size; 0 keeps the
    // personality's size.
    state_ = std::make_unique<State>(machine, chosen, vram_kb_or_zero != 0 ? vram_kb_or_zero : chosen.vram_kb);
    ResetRegisters(*state_);
    // The ROM must be built before the bus mapping below, because the ROM's end address is
    // computed from its size.
    BuildRom(*state_);
    InitialiseBios(*state_);

    Bus& bus = machine.bus;
    // Every handler captures this, so the adapter must outlive the bus mappings that call into it.
    bus.SetService(0x10, [this](platform::Registers& registers) { VideoBios(registers); });
    const Bus::PortDevice ports{[this](uint16_t port) { return InPort(port); },
                                [this](uint16_t port, uint8_t value) { OutPort(port, value); }};
    bus.MapPorts(0x3B0, 0x3DF, ports);
    // Ports added by a chip family go to the same handlers, for example ATI's 1CEh-1CFh,
    // 36EEh-36EFh and FAEEh-FAEFh.
    for (const PortRange& range : FamilyOf(*state_).ExtraPorts()) bus.MapPorts(range.first, range.last, ports);
    bus.MapMemory(kVideoMemoryFirst, kVideoMemoryLast,
                  {[this](uint32_t linear) { return ReadMemory(linear); },
                   [this](uint32_t linear, uint8_t value) { WriteMemory(linear, value); },
                   [this](uint32_t linear, uint8_t* destination, std::size_t length) {
                       ReadBlock(linear, destination, length);
                   },
                   [this](uint32_t linear, const uint8_t* source, std::size_t length) {
                       WriteBlock(linear, source, length);
                   }});
    // For example, a 32 KB ROM (8000h bytes) gives C0000h + 8000h - 1 = C7FFFh.
    const uint32_t rom_last = kRomFirst + static_cast<uint32_t>(state_->rom.size()) - 1;
    // The ROM is read-only: writes are ignored, and it has no block handlers.
    bus.MapMemory(kRomFirst, rom_last,
                  {[this](uint32_t linear) { return state_->rom[linear - kRomFirst]; },
                   [](uint32_t, uint8_t) {}, nullptr, nullptr});
}

Adapter::~Adapter() = default;

void Adapter::VideoBios(platform::Registers& registers) { VideoBiosService(*state_, registers); }

bool Adapter::HandlesPort(uint16_t port) const { return AdapterHandlesPort(*state_, port); }
uint8_t Adapter::InPort(uint16_t port) { return ReadAdapterPort(*state_, port); }
void Adapter::OutPort(uint16_t port, uint8_t value) { WriteAdapterPort(*state_, port, value); }

uint8_t Adapter::ReadMemory(uint32_t linear) {
    // The modulo wraps reads past the ROM's end back into it; with an 8000h-byte ROM, C8001h reads
    // byte 1.
    return linear >= kRomFirst ? state_->rom[(linear - kRomFirst) % state_->rom.size()]
                               : ReadVideoMemory(*state_, linear);
}

void Adapter::WriteMemory(uint32_t linear, uint8_t value) {
    // Writes into the ROM range are dropped.
    if (linear < kRomFirst) WriteVideoMemory(*state_, linear, value);
}

void Adapter::ReadBlock(uint32_t linear, uint8_t* destination, std::size_t length) {
    ReadVideoBlock(*state_, linear, destination, length);
}

void Adapter::WriteBlock(uint32_t linear, const uint8_t* source, std::size_t length) {
    WriteVideoBlock(*state_, linear, source, length);
}

// The scan-out state is decoded again on every call, so the result tracks the current register
// values.
bool Adapter::InTextMode() const { return DecodeScanOut(*state_).format == Format::kText; }
TextSnapshot Adapter::SnapshotText() const { return SnapshotTextOf(*state_); }
Frame Adapter::RenderFrame() const { return RenderFrameOf(*state_); }
uint64_t Adapter::Generation() const { return state_->generation; }

}  // namespace machine::vga
