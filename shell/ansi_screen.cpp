/*
 * Picks 25, 43 or 50 lines from AnsiLines, any value but 1 or 2 giving 25, then opens the backdrop
 * window.
 */
#include "shell/ansi_screen.h"

#include "textui/global_settings.h"
#include "textui/text_mode.h"
#include "textui/window_table.h"

void OpenAnsiScreen() {
    switch (GlobalSettings.AnsiLines) {
        case 1: SetLines43(); break;
        case 2: SetLines50(); break;
        default: SetLines25(); break;
    }
    OpenBackdropWindow();
}
