#pragma once
// The one road by which bytes reach the printer (the BIOS printer service, one call per
// byte, to port PrinterPort) and the fixed command sequences of both printer kinds.

#include <cstdint>
#include <string>

// The status that stopped output: 0 when every byte was taken; PrinterEscaped when the user
// pressed Esc during a matrix band; otherwise the BIOS status byte, with at least one of
// bit 0 (time-out), bit 3 (I/O error) and bit 5 (out of paper) set.
using PrinterStatus = uint8_t;
inline constexpr PrinterStatus PrinterEscaped = 0xFF;
inline constexpr uint8_t PrinterStopBits = 0x29;
inline constexpr uint8_t PrinterTimeOutBit = 0x01;
inline constexpr uint8_t PrinterIoErrorBit = 0x08;
inline constexpr uint8_t PrinterOutOfPaperBit = 0x20;

// The LaserJet's raster resolution for the current job: 75, 100, 150 or 300.
extern uint16_t PrinterDpi;

// Sends the bytes of `text` (at most 255) to printer PrinterPort, stopping after the first
// byte whose status has a stop bit.
PrinterStatus PrinterSend(const std::string& text);

// 1: band spacing (ESC "3" 18h, 24/216 inch); 2: normal spacing (ESC "2"); else nothing.
void SetLineSpacing(uint8_t which);

// ESC "*t" dpi "R", then ESC "*r0A"; the status of the second.
PrinterStatus LaserBeginGraphics(uint16_t dpi);
// ESC "*b" n "W": a raster row of n data bytes follows.
PrinterStatus LaserRowHeader(uint16_t n);
// ESC "*rB", then a form feed.
PrinterStatus LaserEndPage();
