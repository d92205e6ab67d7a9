#include "shell/slide_show.h"

#include "ansi/ansi_viewer.h"
#include "catalogue/file_catalogue.h"
#include "shell/ansi_screen.h"
#include "shell/browser.h"
#include "shell/dialogs.h"
#include "svga/svga_driver.h"
#include "textui/cursor_shape.h"
#include "textui/global_settings.h"
#include "textui/key_codes.h"
#include "textui/keyboard.h"
#include "textui/raw_keyboard.h"
#include "textui/screen.h"
#include "textui/speaker_and_clock.h"
#include "textui/text_mode.h"
#include "textui/window_table.h"
#include "viewer/show_picture.h"

namespace {

constexpr uint16_t kPauseStepMs = 8;  // the clock's own step

// The pause after a slide. A key ends it early, so that Esc stops the show at once; the
// key is read after the slide as always.
void PauseAfterSlide() {
    for (uint32_t waited = 0; waited < GlobalSettings.SlideDelay && !KeyWaiting(); waited += kPauseStepMs) {
        DelayMs(kPauseStepMs);
    }
}

uint8_t ShowSlidePicture(uint16_t index) {
    const uint8_t saved = GlobalSettings.CurrentMode;
    GlobalSettings.CurrentMode = ModeForPicture(index);
    uint8_t key = 0;
    ShowPicture(index, key, false);
    // A picture whose mode could not be set ends the show at once, without the pause.
    if (key != kKeyEsc && ModeSetOk() != 0) PauseAfterSlide();
    GlobalSettings.CurrentMode = saved;
    return key;
}

uint8_t ShowSlideAnsiFile(uint16_t index) {
    OpenAnsiScreen();
    uint8_t key = 0;
    ShowAnsiFile(EntryFileName(FileCatalogue.Entries[index]), key, GlobalSettings.AnsiDelay);
    if (key != kKeyEsc) PauseAfterSlide();
    CloseWindow();
    return key;
}

bool ShowMustStop(uint8_t key) { return key == kKeyEsc || ModeSetOk() == 0 || GlobalSettings.TempStoreFull; }

}  // namespace

void RunSlideShow() {
    OpenBackdropWindow();
    // A failure an earlier view left behind does not end this show before it begins.
    ClearModeSetFailure();
    GlobalSettings.TempStoreFull = false;
    uint8_t key = 0;
    while (!ShowMustStop(key)) {
        for (uint16_t index = 0; index < FileCatalogue.Count; ++index) {
            const FileEntry& entry = FileCatalogue.Entries[index];
            if (entry.Tagged == 1 && entry.Kind == kPcxKind) key = ShowSlidePicture(index);
            if (entry.Tagged == 1 && entry.Kind == kAnsiKind) key = ShowSlideAnsiFile(index);
            if (KeyWaiting()) key = ReadKeyCode();
            if (ShowMustStop(key)) break;
        }
    }
    RestoreTextMode();
    CloseWindow();
    if (ModeSetOk() == 0) GraphicsFailureBox();
    if (GlobalSettings.TempStoreFull) DiskSpaceBox();
    HideCursor();
}
