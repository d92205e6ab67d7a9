#pragma once
// The descriptor of a pop-up window: where its interior lies on the screen (1-based screen
// columns and rows), how it is framed and coloured, and its title. Callers fill one and pass
// it to OpenWindow; the program keeps its 31 descriptors in WindowTable.

#include <cstdint>
#include <string>

// Flags bits. A single frame wins when both frame bits are set; other bits are ignored.
inline constexpr uint8_t kFrameSingle = 0x01;
inline constexpr uint8_t kFrameDouble = 0x02;
inline constexpr uint8_t kFrameShadow = 0x40;
inline constexpr uint8_t kFrameTitleBar = 0x80;  // a title row and a separator above the interior

struct TextWindow {
    uint8_t Flags = 0;
    uint8_t Left = 0;    // first interior column
    uint8_t Top = 0;     // first interior row
    uint8_t Right = 0;   // last interior column
    uint8_t Bottom = 0;  // last interior row
    uint8_t Background = 0;  // of interior, frame and title
    uint8_t TextColor = 0;
    uint8_t FrameColor = 0;
    uint8_t TitleColor = 0;
    std::string Title;  // code page 437 bytes, at most 255; empty for none
};
