#include "textui/failure_box.h"

#include "textui/raw_keyboard.h"
#include "textui/screen.h"
#include "textui/speaker_and_clock.h"
#include "textui/window_table.h"

void ShowFailureBox(const std::string& cause) {
    OpenWindow(WindowTable[kColourErrorWindow]);
    // Three rows of the window hold the cause; the fourth the prompt.
    const std::size_t room = 3u * WindowWidth() - 1;
    // Appended rather than " " + cause: GCC 12 reports a false -Wrestrict inside operator+.
    std::string text(" ");
    text += cause.substr(0, room - 1);
    WriteAt(1, 1, text);
    WriteAt(1, 4, "        Press <Enter> : ");
    StartTone(3000);
    DelayMs(200);
    StopTone();
    while (ReadRawKey() != 13) {
    }
    CloseWindow();
}
