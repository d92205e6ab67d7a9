#pragma once
// Chipset detection and the VESA mode list, run once by InitAdapter.

// Runs the probes from chipset 3 (standard VGA); the first that recognises its chipset
// sets Chipset, VideoMemoryKb and MaxColorBits. Ends in text mode 3.
void DetectChipset();
// Fills the VESA mode table with the candidates the BIOS lists and supports.
void BuildVesaModeTable();
