#pragma once
// Two plain bank ports at 3D6h and 3D7h, as the Realtek and Advance Logic chips have them:
// 3D6h places the window reads come from, 3D7h the window writes go to, in 64 KB of video
// memory (64 KB of each plane in planar modes). Each keeps the whole byte written.

#include <cstdint>

#include "machine/vga/private/state.h"

namespace machine::vga {

inline constexpr uint16_t kReadBankPort = 0x3D6;
inline constexpr uint16_t kWriteBankPort = 0x3D7;

inline bool IsBankPort(uint16_t port) { return port == kReadBankPort || port == kWriteBankPort; }

// Both windows from the ports.
inline void PlaceBankPortWindows(State& state) {
    constexpr uint32_t kWindow = 0x10000;
    state.read_window_base = state.FamilyPort(kReadBankPort) * kWindow;
    state.window_base = state.FamilyPort(kWriteBankPort) * kWindow;
}

inline bool ReadBankPort(const State& state, uint16_t port, uint8_t& value) {
    if (!IsBankPort(port)) return false;
    value = state.FamilyPort(port);
    return true;
}

inline bool WriteBankPort(State& state, uint16_t port, uint8_t value) {
    if (!IsBankPort(port)) return false;
    state.FamilyPort(port) = value;
    PlaceBankPortWindows(state);
    return true;
}

inline void ResetBankPorts(State& state) {
    state.FamilyPort(kReadBankPort) = 0;
    state.FamilyPort(kWriteBankPort) = 0;
    PlaceBankPortWindows(state);
}

}  // namespace machine::vga
