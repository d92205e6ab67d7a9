#pragma once
// The status byte a parallel port answers in AH of interrupt 17h.

#include <cstdint>

namespace machine::printer {

inline constexpr uint8_t kTimeOut = 0x01;     // bit 0: the printer did not take the byte in time
inline constexpr uint8_t kIoError = 0x08;     // bit 3: the printer signals an error
inline constexpr uint8_t kSelected = 0x10;    // bit 4: the printer is on line
inline constexpr uint8_t kOutOfPaper = 0x20;  // bit 5: paper end
inline constexpr uint8_t kNotBusy = 0x80;     // bit 7: ready for the next byte

// A printer on line and ready.
inline constexpr uint8_t kReady = kNotBusy | kSelected;

}  // namespace machine::printer
