#pragma once
// The extended-memory interface: finding the driver, asking for free memory, allocating and
// freeing blocks, and moving bytes between conventional memory (video memory included) and a
// block. Pictures too large for conventional memory live in one block while they are shown.

#include <cstdint>
#include <string>

#include "platform/memory.h"

extern bool XmsPresent;
// The error byte (BL) the driver reported on the last call.
extern uint8_t XmsLastError;

void XmsInit();
uint16_t XmsLargestFreeKb();
// The handle is stored only on success.
bool XmsAllocate(uint16_t size_kb, uint16_t& handle);
bool XmsFree(uint16_t handle);
// Handle 0 is conventional memory, its offset a packed segment:offset address.
bool XmsMove(uint32_t length, uint16_t source_handle, uint32_t source_offset,
             uint16_t destination_handle, uint32_t destination_offset);
bool ToXms(uint16_t length, platform::FarAddress source, uint16_t handle, uint32_t offset);
bool FromXms(uint16_t length, platform::FarAddress destination, uint16_t handle, uint32_t offset);
std::string XmsErrorText();
// Sets the start-up text mode again, prints the driver's message and ends with exit code 1.
[[noreturn]] void XmsFatal();
