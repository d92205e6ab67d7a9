#include "machine/vga/private/video_memory.h"

#include <algorithm>
#include <cstring>

namespace machine::vga {

namespace {

constexpr uint8_t kOpenBus = 0xFF;

// The offset of `linear` inside the memory map selected by graphics register 6, bits 2-3;
// false when the address lies outside it.
bool MapOffset(const State& state, uint32_t linear, uint32_t& offset, uint32_t& room) {
    static constexpr uint32_t kStart[4] = {0xA0000, 0xA0000, 0xB0000, 0xB8000};
    static constexpr uint32_t kSize[4] = {0x20000, 0x10000, 0x8000, 0x8000};
    const int map = (state.graphics[6] >> 2) & 3;
    if (linear < kStart[map] || linear >= kStart[map] + kSize[map]) return false;
    offset = linear - kStart[map];
    room = kSize[map] - offset;
    return true;
}

bool Chain4(const State& state) { return (state.sequencer[4] & 0x08) != 0; }
// Odd/even addressing: sequencer register 4 bit 2 clear sends even addresses to plane 0
// and odd ones to plane 1.
bool OddEven(const State& state) { return (state.sequencer[4] & 0x04) == 0; }

uint8_t* PlaneByte(State& state, uint32_t address, int plane) {
    const uint64_t index = uint64_t{address} * 4 + plane;
    return index < state.vram.size() ? &state.vram[index] : nullptr;
}

uint8_t Rotate(uint8_t value, int count) {
    return static_cast<uint8_t>((value >> count) | (value << (8 - count)));
}

uint8_t LogicalOperation(const State& state, uint8_t data, uint8_t latch) {
    switch ((state.graphics[3] >> 3) & 3) {
        case 1: return data & latch;
        case 2: return data | latch;
        case 3: return data ^ latch;
        default: return data;
    }
}

// One byte into the four planes at `address` through the current write mode.
void WritePlanar(State& state, uint32_t address, uint8_t value) {
    const uint8_t map_mask = state.sequencer[2] & 0x0F;
    const uint8_t set_reset = state.graphics[0];
    const uint8_t enable_set_reset = state.graphics[1];
    const uint8_t rotated = Rotate(value, state.graphics[3] & 7);
    uint8_t bit_mask = state.graphics[8];
    const int write_mode = state.graphics[5] & 3;
    if (write_mode == 3) bit_mask &= rotated;
    for (int plane = 0; plane < 4; ++plane) {
        if (!(map_mask & (1 << plane))) continue;
        uint8_t* target = PlaneByte(state, address, plane);
        if (target == nullptr) continue;
        const uint8_t latch = state.latch[plane];
        const uint8_t plane_bits = (set_reset & (1 << plane)) ? 0xFF : 0x00;
        uint8_t data = 0;
        switch (write_mode) {
            case 0: data = (enable_set_reset & (1 << plane)) ? plane_bits : rotated; break;
            case 1: *target = latch; continue;
            case 2: data = (value & (1 << plane)) ? 0xFF : 0x00; break;
            case 3: data = plane_bits; break;
        }
        data = LogicalOperation(state, data, latch);
        *target = static_cast<uint8_t>((data & bit_mask) | (latch & ~bit_mask));
    }
}

uint8_t ReadPlanar(State& state, uint32_t address) {
    for (int plane = 0; plane < 4; ++plane) {
        const uint8_t* source = PlaneByte(state, address, plane);
        state.latch[plane] = source != nullptr ? *source : kOpenBus;
    }
    if (state.graphics[5] & 0x08) {
        // Read mode 1: a bit is set where every plane that counts matches the compare colour.
        const uint8_t compare = state.graphics[2];
        const uint8_t care = state.graphics[7];
        uint8_t result = 0xFF;
        for (int plane = 0; plane < 4; ++plane) {
            if (!(care & (1 << plane))) continue;
            const uint8_t wanted = (compare & (1 << plane)) ? 0xFF : 0x00;
            result &= static_cast<uint8_t>(~(state.latch[plane] ^ wanted));
        }
        return result;
    }
    return state.latch[state.graphics[4] & 3];
}

constexpr uint32_t kHalfWindow = 0x8000;

bool InUpperHalf(const State& state, uint32_t offset) {
    return state.split_window && offset >= kHalfWindow && offset < 2 * kHalfWindow;
}

// The address `offset` of the map reaches for writes or for reads: past the window's base,
// or past the upper half's base where the chip splits the window.
uint64_t WindowAddress(const State& state, uint32_t offset, bool write) {
    if (InUpperHalf(state, offset)) {
        return uint64_t{write ? state.upper_window_base : state.upper_read_window_base} + offset - kHalfWindow;
    }
    return uint64_t{write ? state.window_base : state.read_window_base} + offset;
}

// Bytes from `offset` on that lie in one piece of the window.
uint32_t RoomInHalf(const State& state, uint32_t offset, uint32_t room) {
    if (!state.split_window || offset >= 2 * kHalfWindow) return room;
    return std::min(room, kHalfWindow - offset % kHalfWindow);
}

// Where a byte of the window lands in chain-4 and odd/even modes: the plane is chosen by
// the low address bits, so the byte is one of the interleaved video memory bytes.
bool DirectIndex(const State& state, uint64_t address, uint64_t& index, int& plane) {
    if (Chain4(state)) {
        index = address;
        plane = static_cast<int>(address & 3);
    } else {
        plane = static_cast<int>(address & 1);
        index = (address & ~uint64_t{1}) * 4 + plane;
    }
    return index < state.vram.size();
}

}  // namespace

uint8_t ReadVideoMemory(State& state, uint32_t linear) {
    uint32_t offset = 0, room = 0;
    if (!MapOffset(state, linear, offset, room)) return kOpenBus;
    if (Chain4(state) || OddEven(state)) {
        uint64_t index = 0;
        int plane = 0;
        return DirectIndex(state, WindowAddress(state, offset, false), index, plane) ? state.vram[index] : kOpenBus;
    }
    return ReadPlanar(state, static_cast<uint32_t>(WindowAddress(state, offset, false)));
}

void WriteVideoMemory(State& state, uint32_t linear, uint8_t value) {
    uint32_t offset = 0, room = 0;
    if (!MapOffset(state, linear, offset, room)) return;
    state.Touch();
    if (Chain4(state) || OddEven(state)) {
        uint64_t index = 0;
        int plane = 0;
        if (DirectIndex(state, WindowAddress(state, offset, true), index, plane) &&
            (state.sequencer[2] & (1 << plane))) {
            state.vram[index] = value;
        }
        return;
    }
    WritePlanar(state, static_cast<uint32_t>(WindowAddress(state, offset, true)), value);
}

void ReadVideoBlock(State& state, uint32_t linear, uint8_t* destination, std::size_t length) {
    uint32_t offset = 0, room = 0;
    if (Chain4(state) && MapOffset(state, linear, offset, room)) {
        // Linear modes: a straight copy of what fits in the map and in video memory.
        const uint64_t start = WindowAddress(state, offset, false);
        if (start < state.vram.size()) {
            const std::size_t count = std::min<uint64_t>(
                {length, RoomInHalf(state, offset, room), state.vram.size() - start});
            std::memcpy(destination, state.vram.data() + start, count);
            destination += count;
            linear += static_cast<uint32_t>(count);
            length -= count;
        }
    }
    for (std::size_t i = 0; i < length; ++i) {
        destination[i] = ReadVideoMemory(state, linear + static_cast<uint32_t>(i));
    }
}

void WriteVideoBlock(State& state, uint32_t linear, const uint8_t* source, std::size_t length) {
    uint32_t offset = 0, room = 0;
    if (Chain4(state) && (state.sequencer[2] & 0x0F) == 0x0F &&
        MapOffset(state, linear, offset, room)) {
        const uint64_t start = WindowAddress(state, offset, true);
        if (start < state.vram.size()) {
            const std::size_t count = std::min<uint64_t>(
                {length, RoomInHalf(state, offset, room), state.vram.size() - start});
            std::memcpy(state.vram.data() + start, source, count);
            state.Touch();
            source += count;
            linear += static_cast<uint32_t>(count);
            length -= count;
        }
    }
    for (std::size_t i = 0; i < length; ++i) {
        WriteVideoMemory(state, linear + static_cast<uint32_t>(i), source[i]);
    }
}

}  // namespace machine::vga
