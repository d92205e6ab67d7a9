/*
 * Shows and hides the hardware cursor by clearing or setting bit 20h of the start scan line. It
 * reads the current shape back from the video BIOS, so the scan lines themselves are left
 * unchanged. The block and underline cursors are two fixed shapes.
 */
#include "textui/cursor_shape.h"

#include <cstdint>

#include "textui/video_bios_text.h"

namespace {

constexpr uint8_t kCursorHiddenBit = 0x20;  // in the start scan line

}  // namespace

void ShowCursor() {
    CursorShape shape = GetCursorShape();
    shape.start &= static_cast<uint8_t>(~kCursorHiddenBit);
    SetCursorShape(shape);
}

void HideCursor() {
    CursorShape shape = GetCursorShape();
    shape.start |= kCursorHiddenBit;
    SetCursorShape(shape);
}

bool CursorVisible() { return (GetCursorShape().start & kCursorHiddenBit) == 0; }
void BlockCursor() { SetCursorShape({1, 14}); }
void UnderlineCursor() { SetCursorShape({13, 14}); }
