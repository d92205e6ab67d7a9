#pragma once
// The browser's small pop-up screens: each opens its window, reads keys, changes at most one
// or two settings and closes the window again.

#include <cstdint>
#include <string>

void HelpScreen();
void VideoModeMenu();        // sets CurrentMode
void SystemInformation();
void SlideDelayDialog();     // sets SlideDelay
void AnsiSettingsDialog();   // sets AnsiDelay and AnsiLines
// Asks whether `count` files (or the one named) may be deleted; true for "Y" or "y".
bool DeleteQuestion(uint16_t count, const std::string& name);
void GraphicsFailureBox();
void DiskSpaceBox();
