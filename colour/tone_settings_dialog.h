#pragma once
// The settings dialog the gray and black-and-white jobs and the EPS writer share: gamma,
// contrast and inversion of the output, and for EPS the size and the orientation.

#include <cstdint>
#include <string>

// Set by the colour menus and the dialog: 1 Floyd-Steinberg, 2 Burkes; 1, 2 or 3 times the
// size; 0 in both after a cancelled choice.
extern uint8_t DitherType;
extern uint16_t ExpandFactor;

// `title` is the text of item 1, whose choice accepts the settings; `full` adds the size and
// orientation items (EPS). Every call starts from Gamma 100, Contrast 100, InvertOutput off,
// EpsSize 100 and portrait. Esc in the dialog's menu sets DitherType, ExpandFactor, EpsSize,
// Gamma and Contrast to 0, which is how the callers learn that it was cancelled; the codec
// takes a gamma or contrast of 0 as unchanged, so a later reader is not affected by them.
void ToneSettingsDialog(const std::string& title, bool full);
