#pragma once
// The graphics driver: adapter classification, the mode table, mode switching, the palette
// for text, and line output into video memory through the 64 KB window at A000h.
//
// Calling order: DriverInit once; then any queries; then per picture SetVideoMode,
// ModeSetOk, optionally GetBytesPerLine and SetBank, and one line operation per line.

#include <cstdint>
#include <functional>
#include <string>

#include "platform/memory.h"

// Start-up: reads "/SKIPVESA" and "/CHIPSET=" or "/CHIPSET:", then InitAdapter.
void DriverInit();
void InitAdapter(uint16_t forced_chipset);

uint16_t GetChipset();
std::string GetChipsetName();
uint16_t GetVideoMemoryKb();
uint8_t GetMaxColorBits();
uint8_t GetBiosVideoMode();  // the BIOS's current mode without bit 7

uint16_t ModeCount();
uint16_t ModeNumberAt(uint16_t index);
uint16_t ModeWidthAt(uint16_t index);
uint16_t ModeHeightAt(uint16_t index);
uint8_t ModeBitsAt(uint16_t index);

void SetVideoMode(uint16_t mode);
uint8_t ModeSetOk();  // 1 unless the last SetVideoMode failed
// ModeSetOk answers 1 again, until a later SetVideoMode fails.
void ClearModeSetFailure();
uint16_t GetBytesPerLine();
void RestorePalette();

// Line output (window arithmetic across 64 KB banks). x, y: the first pixel; n: pixels in
// the source (bytes per plane for PutLine4); limit: the screen width in pixels.
void SetBank(uint8_t bank);
void PutLine4(platform::FarAddress source, uint16_t x, uint16_t y, uint16_t n, uint16_t limit);
void PutLine8(platform::FarAddress source, uint16_t x, uint16_t y, uint16_t n, uint16_t limit);
void PutLine16(platform::FarAddress source, uint16_t x, uint16_t y, uint16_t n, uint16_t limit);
void PutLine24(platform::FarAddress source, uint16_t x, uint16_t y, uint16_t n, uint16_t limit);

// A line whose bytes the caller moves itself (from an extended-memory block, say) into an 8-,
// 15- or 16-bit mode: `bytes` bytes from pixel (x, y) on. The driver selects the window of
// each part of the span that lies in one 64 KB bank, in order, and calls `move` for it:
// `length` bytes to `window`, those from byte `done` of the line on. Banks advance as in
// PutLine8 and PutLine16.
using WindowMove = std::function<void(platform::FarAddress window, uint32_t done, uint32_t length)>;
void PutLineByMoves(uint16_t x, uint16_t y, uint32_t bytes, const WindowMove& move);
