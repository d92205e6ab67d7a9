#include "shell/command_line_view.h"

#include <string>

#include "ansi/ansi_viewer.h"
#include "catalogue/directory_scan.h"
#include "catalogue/file_catalogue.h"
#include "platform/dos.h"
#include "shell/ansi_screen.h"
#include "shell/browser.h"
#include "textui/global_settings.h"
#include "textui/key_codes.h"
#include "textui/keyboard.h"
#include "textui/screen.h"
#include "textui/speaker_and_clock.h"
#include "textui/text_mode.h"
#include "textui/text_strings.h"
#include "viewer/show_picture.h"

namespace {

constexpr uint8_t kSearchAttributes =
    platform::kAttrReadOnly | platform::kAttrHidden | platform::kAttrSystem | platform::kAttrArchive;

// The argument in capitals with `extension` (".PCX", ".ANS") unless it ends so already.
std::string WithExtension(const std::string& argument, const std::string& extension) {
    std::string name = argument;
    UpCaseString(name);
    if (!name.ends_with(extension)) name += extension;
    return name;
}

// The folder part of a name, up to and including its last ":" or "\" ("/" too, as the
// host's paths have it); empty when there is none.
std::string FolderOf(const std::string& name) {
    const std::size_t end = name.find_last_of(":\\/");
    return end == std::string::npos ? std::string() : name.substr(0, end + 1);
}

// Adds every file the search for `pattern` finds, after the n entries there are.
void AddFilesFound(const std::string& pattern, uint16_t& n) {
    const std::string folder = FolderOf(pattern);
    platform::FindRecord found;
    for (platform::DosError error = platform::FindFirst(pattern, kSearchAttributes, found);
         error == platform::DosError::kNone; error = platform::FindNext(found)) {
        if ((found.attributes & platform::kAttrDirectory) != 0) continue;
        if (AddNamedFile(static_cast<uint16_t>(n + 1), folder + found.name)) ++n;
    }
}

// The tone after each file, before the wait for a key.
void FileShownTone() { Beep(3000, 100); }

uint8_t ShowNamedPicture(uint16_t k) {
    GlobalSettings.CurrentMode = AutoChooseMode(k);
    uint8_t key = 0;
    ShowPicture(k, key, false);
    FileShownTone();
    if (key != kKeyEsc) key = ReadKeyCode();
    RestoreTextMode();
    return key;
}

uint8_t ShowNamedAnsiFile(uint16_t k) {
    OpenAnsiScreen();
    uint8_t key = 0;
    ShowAnsiFile(EntryFileName(FileCatalogue.Entries[k]), key, GlobalSettings.AnsiDelay);
    FileShownTone();
    if (key != kKeyEsc) key = ReadKeyCode();
    CloseWindow();
    RestoreTextMode();
    return key;
}

}  // namespace

bool ViewCommandLine() {
    uint16_t n = 0;
    for (const std::string& argument : platform::ProgramArguments()) {
        AddFilesFound(WithExtension(argument, ".PCX"), n);
        AddFilesFound(WithExtension(argument, ".ANS"), n);
    }
    if (!GlobalSettings.GraphicsUsable) return n > 0;
    uint8_t key = 0;
    for (uint16_t k = 1; k <= n && key != kKeyEsc; ++k) {
        const uint8_t kind = FileCatalogue.Entries[k].Kind;
        if (kind == kPcxKind) key = ShowNamedPicture(k);
        if (kind == kAnsiKind) key = ShowNamedAnsiFile(k);
    }
    return n > 0;
}
