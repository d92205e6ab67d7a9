#pragma once
// The screen ANSI art is shown on: the text lines the ANSI settings chose.

// Switches to 25, 43 or 50 text lines as AnsiLines says and opens window 14 over the whole
// new screen; the caller shows the file, then closes the window and restores the text mode.
void OpenAnsiScreen();
