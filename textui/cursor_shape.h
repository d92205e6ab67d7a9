#pragma once
// The hardware cursor's visibility and shape, kept by the video BIOS.

void ShowCursor();
void HideCursor();
bool CursorVisible();
void BlockCursor();      // scan lines 1 to 14
void UnderlineCursor();  // scan lines 13 to 14
