#pragma once
// Showing the files named on the command line, and the slide show of the tagged entries.

// True when at least one named file was found and accepted.
bool ViewCommandLine();
void RunSlideShow();
