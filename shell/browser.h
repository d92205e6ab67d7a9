#pragma once
// The browser: the list of the current directory, a cursor, tags, and one key per command.

#include <cstdint>

// What BrowseLoop answers: an entry index (Enter on a directory) or one of these.
inline constexpr uint16_t kBrowseRescan = 20000;
inline constexpr uint16_t kBrowseAskQuit = 40000;
inline constexpr uint16_t kBrowseQuit = 60000;

// Runs until the user quits, with window 1 open and the static screen drawn; goes back to
// the start directory before it returns.
void RunBrowser();
uint16_t BrowseLoop();

// The smallest video mode of the entry's colour depth that holds its picture (1-based).
uint8_t AutoChooseMode(uint16_t entry);
// The mode the browser and the slide show show the entry's picture in: CurrentMode, but the
// automatic choice for a picture of 256 colours or fewer when CurrentMode is deeper, and
// always when AutoMode is on.
uint8_t ModeForPicture(uint16_t entry);
