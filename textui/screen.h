#pragma once
// The text screen and its stack of pop-up windows. All text output goes into the current
// window; coordinates that callers pass are 1-based and window-relative. Cells are written
// straight into the text buffer; the video BIOS is used only for the cursor.

#include <cstdint>
#include <string>

#include "textui/text_window.h"

// The screen's size, read from the BIOS data area.
uint8_t ScreenColumns();
uint8_t ScreenRows();
// The current window's interior.
uint8_t WindowWidth();
uint8_t WindowHeight();

// Makes the whole screen the current window (attribute 7, cursor 1,1) and clears the
// monochrome and highlight flags; part of InitScreen.
void ResetScreenState();

// Monochrome mapping: every attribute that reaches the screen becomes (a AND 128) OR 7.
// It is switched on by /MONO or by text mode 7 and stays on.
bool IsMonochrome();
void SetMonochrome(bool on);
// Highlight: bit 3 is set on every attribute that reaches the screen.
void HighlightOn();
void HighlightOff();

// Opens a window from the descriptor, saving what it covers and the current window's
// state; a rectangle that does not fit the screen opens the full-screen double-framed
// window instead. CloseWindow closes the top window and restores everything beneath.
void OpenWindow(const TextWindow& window);
void CloseWindow();
int OpenWindowCount();

// Writes at a window-relative position in the current attribute: 13 returns to column 1,
// 10 goes one row down, the window wraps at its width and scrolls up at its last row.
void WriteAt(uint8_t column, uint8_t row, const std::string& text);
void ClearWindow();
void ClearToLineEnd();
void ClearScreen();

void SetCursorPos(uint8_t column, uint8_t row);
uint8_t CursorColumn();
uint8_t CursorRow();

void SetAttribute(uint8_t attribute);
uint8_t GetAttribute();
void SetTextColor(uint8_t colour);
void SetBackground(uint8_t colour);
