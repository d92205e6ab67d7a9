#pragma once
// The escape sequences of ANSI art: cursor moves, clearing and colours, applied to the
// current text window.

#include <string>

// Applies the sequence `sequence`: everything after "ESC [" up to and including its final
// character (or its first 255 characters). Cursor positions are kept inside the window.
void ApplyEscapeSequence(std::string sequence);

// Whether the sequence only changes the module's state (colours, the saved position) or
// nothing at all, without touching the screen or the cursor.
bool ChangesOnlyState(const std::string& sequence);

// Whether `character` ends the collection of a sequence.
bool EndsEscapeSequence(char character);
