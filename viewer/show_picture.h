#pragma once
// The viewer: decodes one PCX picture of the catalogue into an image store in the layout of
// the mode CurrentMode, then shows it in that mode, panning with the cursor keys and stepping
// to another mode of the same depth with "+" and "-", until Enter or Esc.

#include <cstdint>

// key is 27 when the picture was not shown or the user broke off, otherwise the key that
// ended the display. interactive: opened from the browser (windows, progress, waiting for
// keys); otherwise the slide show, where the picture stays on the screen. The caller reads
// ModeSetOk and TempStoreFull afterwards.
void ShowPicture(uint16_t entry, uint8_t& key, bool interactive);
