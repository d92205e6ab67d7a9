/*
 * Runs the file browser. RunBrowser scans the current directory and then calls BrowseLoop again
 * and again; BrowseLoop shows the catalogue in columns, reads keys until one of its accepted set
 * arrives and dispatches it through RunCommand. Commands answer through BrowseState: a key set to
 * 0 marks the key consumed and discards typeahead; rescan, Esc or Alt+Q ends the loop; and Enter
 * on a directory returns that entry's index so RunBrowser can enter it. Every pass of RunBrowser
 * except a quit ends with a fresh scan, and the start directory is restored at the end.
 */
#include "shell/browser.h"

#include <algorithm>
#include <span>
#include <string>

#include "ansi/ansi_viewer.h"
#include "catalogue/directory_scan.h"
#include "catalogue/file_catalogue.h"
#include "colour/colour_menu.h"
#include "convert/convert_menu.h"
#include "platform/dos.h"
#include "platform/failure.h"
#include "print/print_picture.h"
#include "shell/ansi_screen.h"
#include "shell/current_directory.h"
#include "shell/dialogs.h"
#include "shell/file_list_screen.h"
#include "shell/slide_show.h"
#include "svga/svga_driver.h"
#include "textui/cursor_shape.h"
#include "textui/edit_field.h"
#include "textui/failure_box.h"
#include "textui/global_settings.h"
#include "textui/key_codes.h"
#include "textui/keyboard.h"
#include "textui/raw_keyboard.h"
#include "textui/screen.h"
#include "textui/speaker_and_clock.h"
#include "textui/text_mode.h"
#include "textui/window_table.h"
#include "viewer/show_picture.h"
#include "viewer/video_modes.h"

namespace {

// The BIOS keyboard flag of a held Alt key.
constexpr uint8_t kAltHeld = 0x08;
// One list column is this wide at the least.
constexpr uint8_t kListColumnWidth = 39;

// The only keys an empty list answers to: none of them moves, tags or views an entry.
constexpr uint8_t kEmptyListKeys[] = {kKeyEsc, kKeyAltQ, kKeyAltI, kKeyAltA,
                                      kKeyAltD, kKeyF1,   kKeyF9,   kKeyF10};
// Keys outside this set are read and dropped without effect.
constexpr uint8_t kListKeys[] = {kKeyUp,   kKeyDown, kKeyLeft, kKeyRight, kKeySpace, kKeyEnter, kKeyEsc,
                                 kKeyAltQ, kKeyF1,   kKeyF2,   kKeyF3,    kKeyF4,    kKeyF6,    kKeyF7,
                                 kKeyF8,   kKeyF9,   kKeyF10,  kKeyAltI,  kKeyAltD,  kKeyAltA,  kKeyAltX,
                                 kKeyAltR, kKeyAltT, kKeyAltU, kKeyMinus, kKeyPlus};

// What one BrowseLoop knows between keys; made afresh for every scan.
struct BrowseState {
    // Index into FileCatalogue.Entries of the highlighted entry.
    int cursor = 0;
    // List lines per screen column.
    uint8_t rows = 0;
    // How many list columns fit on the screen.
    int columns = 0;
    // The 0-based screen column that holds the cursor's entry.
    int screen_column = 0;
    // How many entries are tagged, kept in step by ToggleTag, SetAllTags and RunTaggedJob.
    uint16_t tagged_count = 0;
    // Set to end the loop so that RunBrowser scans again.
    bool rescan = false;
    // The last key read; commands overwrite it to steer the loop.
    uint8_t key = 0;
};

// Needs a non-empty catalogue; the keys an empty list accepts run no command that calls it.
FileEntry& CursorEntry(const BrowseState& state) { return FileCatalogue.Entries[state.cursor]; }

void Redraw(const BrowseState& state) {
    DrawList(static_cast<uint16_t>(state.screen_column), static_cast<uint16_t>(state.cursor),
             FileCatalogue.Count, state.rows);
}

bool AltHeld() { return (KeyboardFlags() & kAltHeld) != 0; }

// Stepping from the top of one column to the bottom of the one before moves the screen column
// left, or scrolls with a redraw at the leftmost.
void MoveUp(BrowseState& state) {
    if (state.cursor == 0) return;
    --state.cursor;
    // Example with rows 18: cursor 18 becomes 17, and 17 % 18 = 17 = rows - 1, so the cursor has
    // crossed into the previous column.
    if (state.cursor % state.rows == state.rows - 1) {
        if (state.screen_column == 0) {
            Redraw(state);
        } else {
            --state.screen_column;
        }
    }
}

// Example with rows 18: cursor 17 becomes 18, 18 % 18 = 0, so the cursor enters the next column;
// past the last screen column it stays there and the list is redrawn.
void MoveDown(BrowseState& state) {
    if (state.cursor >= FileCatalogue.Count - 1) return;
    ++state.cursor;
    if (state.cursor % state.rows == 0) {
        if (++state.screen_column == state.columns) {
            --state.screen_column;
            Redraw(state);
        }
    }
}

void MoveLeft(BrowseState& state) {
    // The cursor is already in the first column, which has nowhere to go left.
    if (state.cursor < state.rows) return;
    state.cursor -= state.rows;
    if (state.screen_column == 0) {
        Redraw(state);
    } else {
        --state.screen_column;
    }
}

void MoveRight(BrowseState& state) {
    const int old = state.cursor;
    // Moves one column right, clamped to the last entry; example with rows 18 and 20 entries:
    // cursor 5 goes to min(23, 19) = 19, column 1.
    state.cursor = std::min(state.cursor + state.rows, FileCatalogue.Count - 1);
    if (state.cursor / state.rows != old / state.rows) {
        if (++state.screen_column == state.columns) {
            --state.screen_column;
            Redraw(state);
        }
    } else {
        // The clamp left the cursor in its own column (cursor 19 of 20 with rows 18), so the move
        // is undone.
        state.cursor = old;
    }
}

void ToggleTag(BrowseState& state) {
    FileEntry& entry = CursorEntry(state);
    // Directories are never tagged.
    if (entry.Kind == kDirectoryKind) return;
    entry.Tagged = entry.Tagged == 1 ? 0 : 1;
    state.tagged_count = static_cast<uint16_t>(entry.Tagged == 1 ? state.tagged_count + 1
                                                                 : state.tagged_count - 1);
    // The entry is redrawn unhighlighted so its new tag mark shows before the cursor moves on.
    DrawEntry(static_cast<uint16_t>(state.cursor), static_cast<uint16_t>(state.screen_column), false);
    MoveDown(state);
    // Marks the key consumed, so typeahead is discarded.
    state.key = 0;
}

void SetAllTags(BrowseState& state, uint8_t tagged) {
    // The count is rebuilt from zero: tagging counts each file, untagging clears every entry,
    // directories included.
    state.tagged_count = 0;
    for (uint16_t index = 0; index < FileCatalogue.Count; ++index) {
        FileEntry& entry = FileCatalogue.Entries[index];
        if (tagged == 1 && entry.Kind == kDirectoryKind) continue;
        entry.Tagged = tagged;
        if (tagged == 1) ++state.tagged_count;
    }
    Redraw(state);
}

void ShowStoredAnsiFile(const FileEntry& entry) {
    // Two windows are opened here and in OpenAnsiScreen; they are closed inner first, text mode
    // restored between them.
    OpenBackdropWindow();
    OpenAnsiScreen();
    uint8_t key = 0;
    ShowAnsiFile(EntryFileName(entry), key, GlobalSettings.AnsiDelay);
    // A show ended by Esc needs no further key; otherwise the file stays up until one is pressed.
    if (key != kKeyEsc) ReadKeyCode();
    CloseWindow();
    RestoreTextMode();
    CloseWindow();
}

void ShowStoredPicture(const BrowseState& state) {
    const FileEntry& entry = CursorEntry(state);
    // A file above kLargestReadableFile is refused before any mode change.
    if (entry.Size > kLargestReadableFile) {
        ShowFailureBox(EntryFileName(entry) + ": " + kFileTooLargeText);
        return;
    }
    // The browser's mode is swapped for the picture's mode only while it is shown, then put back.
    const uint8_t saved = GlobalSettings.CurrentMode;
    GlobalSettings.CurrentMode = ModeForPicture(static_cast<uint16_t>(state.cursor));
    uint8_t key = 0;
    ShowPicture(static_cast<uint16_t>(state.cursor), key, true);
    // Failures noted during the show are reported after it, in text mode.
    if (ModeSetOk() == 0) GraphicsFailureBox();
    if (GlobalSettings.TempStoreFull) DiskSpaceBox();
    GlobalSettings.CurrentMode = saved;
    HideCursor();
}

void ViewEntry(BrowseState& state) {
    const FileEntry& entry = CursorEntry(state);
    if (entry.Kind == kAnsiKind) {
        ShowStoredAnsiFile(entry);
    } else if (entry.Kind == kPcxKind) {
        ShowStoredPicture(state);
    }
    state.key = 0;
}

// F3 and F4: the job works on the tagged entries, or on the current PCX entry alone.
template <typename Job>
void RunTaggedJob(BrowseState& state, Job job) {
    // Without tags, only a PCX entry under the cursor gives the job something to work on.
    if (state.tagged_count == 0 && CursorEntry(state).Kind != kPcxKind) return;
    // Tagging the cursor's entry lets the job see a single tagged file.
    if (state.tagged_count == 0) CursorEntry(state).Tagged = 1;
    job();
    // All tags are cleared afterwards and a rescan is requested, which shows the job's output
    // files.
    for (uint16_t index = 0; index < FileCatalogue.Count; ++index) FileCatalogue.Entries[index].Tagged = 0;
    state.tagged_count = 0;
    state.key = kKeyF9;
    state.rescan = true;
}

void RefuseSlideShow() {
    OpenWindow(WindowTable[kSlideRefusalWindow]);
    WriteAt(1, 1, "         Press any key  ");
    ReadKeyCode();  // the whole key, so that an extended one leaves no scan code behind
    CloseWindow();
}

void DrivePrompt(BrowseState& state) {
    state.rescan = true;
    // Cleared first so that only an error raised by this drive change counts.
    GlobalSettings.CriticalError = false;
    // The directory to return to when the new drive cannot be entered.
    const std::string remembered = CurrentDirectory();
    OpenWindow(WindowTable[kDrivePromptWindow]);
    ShowCursor();
    WriteAt(1, 1, " Enter Drive (A..Z) : ");
    uint8_t key = 0;
    do {
        key = ReadKeyCode();
    } while (key != kKeyEsc && !((key >= 'A' && key <= 'Z') || (key >= 'a' && key <= 'z')));
    HideCursor();
    if (key == kKeyEsc) {
        state.rescan = false;
        state.key = 0;
    } else {
        const std::string root = std::string(1, static_cast<char>(key)) + ":\\";
        state.key = kKeyF10;
        // A failed change, or one that raised a critical error such as a drive not ready, cancels
        // the rescan and goes back to the remembered directory.
        if (platform::ChangeDirectory(root) != platform::DosError::kNone || GlobalSettings.CriticalError) {
            state.key = 0;
            state.rescan = false;
            platform::ChangeDirectory(remembered);
        }
    }
    CloseWindow();
}

void DeleteFiles(BrowseState& state) {
    const FileEntry& current = CursorEntry(state);
    if (state.tagged_count == 0) {
        // Without tags, only the cursor's entry is deleted, and never a directory.
        if (current.Kind == kDirectoryKind) return;
        if (!DeleteQuestion(1, current.Name.str())) return;
        platform::EraseFile(EntryFileName(current));
    } else {
        // With one tagged file the question names it.
        std::string name;
        // Each tagged entry overwrites name, so it ends as the last tagged one; DeleteQuestion
        // uses it only when the count is 1.
        for (uint16_t index = 0; index < FileCatalogue.Count; ++index) {
            if (FileCatalogue.Entries[index].Tagged == 1) name = FileCatalogue.Entries[index].Name.str();
        }
        if (!DeleteQuestion(state.tagged_count, name)) return;
        for (uint16_t index = 0; index < FileCatalogue.Count; ++index) {
            const FileEntry& entry = FileCatalogue.Entries[index];
            if (entry.Tagged == 1) platform::EraseFile(EntryFileName(entry));
        }
    }
    // A file that cannot be deleted stays; the rescan shows what is left.
    state.rescan = true;
    // The rescan ends the loop; F9 keeps the key from being mistaken for Esc, Alt+Q or Enter.
    state.key = kKeyF9;
}

// The characters a new base name may hold: no comma, ".", "/", "\", control codes or
// codes above 128.
CharacterSet RenameCharacters() {
    // The ranges leave out ',' (2Ch), '.' (2Eh), '/' (2Fh) and '\' (5Ch): '!'..'+' ends at 2Bh,
    // '0'..'[' starts at 30h and ']' starts at 5Dh; space and '-' are added alone.
    CharacterSet accepted = CharactersOf(" -") | CharacterRange('!', '+') | CharacterRange('0', '[') |
                            CharacterRange(']', 127);
    accepted.set(128);
    return accepted;
}

// Why a rename failed, in the words of the failure box. DOS never replaces a file and
// answers "access denied" then; the box says what that means.
std::string RenameFailure(const std::string& name, const std::string& target, platform::DosError error) {
    uint8_t attributes = 0;
    // The attributes are read only to learn whether the target exists.
    const bool target_exists = platform::GetFileAttributes(target, attributes) == platform::DosError::kNone;
    const std::string cause = error == platform::DosError::kAccessDenied && target_exists
                                  ? "a file of that name exists"
                                  : platform::DosErrorText(error);
    return name + " cannot be renamed to " + target + ": " + cause;
}

void RenameFile(BrowseState& state) {
    const FileEntry& entry = CursorEntry(state);
    if (entry.Kind == kDirectoryKind) return;
    OpenWindow(WindowTable[kRenamePromptWindow]);
    const std::string name = entry.Name.str();
    // The base is the name up to its first '.' or space, so "CAT.PCX" gives "CAT"; a name with
    // neither is taken whole.
    std::string base = name.substr(0, name.find_first_of(". "));
    uint8_t exit_key = 0;
    // The field starts with the current base and accepts only RenameCharacters.
    EditField(7, 1, 8, exit_key, false, RenameCharacters(), base);
    CloseWindow();
    // Spaces inside the new base become underscores, so "MY CAT" becomes "MY_CAT".
    std::replace(base.begin(), base.end(), ' ', '_');
    // Any exit key other than Enter cancels the rename.
    if (exit_key != kKeyEnter) {
        state.key = 0;
        return;
    }
    // An empty base does nothing and leaves the key as it was.
    if (base.empty()) return;
    // PCX and ANSI files get their extension back; the listed other kinds keep theirs
    // rather than ending up with a bare name.
    std::string extension;
    if (entry.Kind == kPcxKind) {
        extension = ".PCX";
    } else if (entry.Kind == kAnsiKind) {
        extension = ".ANS";
    } else if (const std::size_t dot = name.find('.'); dot != std::string::npos) {
        extension = name.substr(dot);
    }
    const std::string target = base + extension;
    // A failed rename shows why in a failure box and causes no rescan.
    const platform::DosError error = platform::RenameFile(EntryFileName(entry), target);
    if (error != platform::DosError::kNone) {
        ShowFailureBox(RenameFailure(EntryFileName(entry), target, error));
        state.key = 0;
        return;
    }
    state.rescan = true;
    state.key = kKeyF9;
}

void StepVideoMode(BrowseState& state, int step) {
    // The callers keep the result within 1..VideoModeCount.
    GlobalSettings.CurrentMode = static_cast<uint8_t>(GlobalSettings.CurrentMode + step);
    ShowVideoMode();
    HideCursor();
    state.key = 0;
}

void RunCommand(BrowseState& state) {
    switch (state.key) {
        case kKeyUp: MoveUp(state); break;
        case kKeyDown: MoveDown(state); break;
        case kKeyLeft: MoveLeft(state); break;
        case kKeyRight: MoveRight(state); break;
        case kKeySpace: ToggleTag(state); break;
        case kKeyEnter:
            // Enter views a file only when graphics are usable; on a directory the key stays
            // Enter, so BrowseLoop returns the entry.
            if (GlobalSettings.GraphicsUsable && CursorEntry(state).Kind != kDirectoryKind) ViewEntry(state);
            break;
        case kKeyF1:
            HelpScreen();
            state.key = 0;
            break;
        case kKeyF2:
            if (GlobalSettings.GraphicsUsable) {
                VideoModeMenu();
                ShowVideoMode();
                HideCursor();
                state.key = 0;
            }
            break;
        case kKeyF3: RunTaggedJob(state, ConvertTaggedFiles); break;
        case kKeyF4: RunTaggedJob(state, TransformColors); break;
        case kKeyF6:
            if (CursorEntry(state).Kind == kPcxKind) {
                const std::string name = EntryFileName(CursorEntry(state));
                RunJob([&] { PrintPcxFile(name); });
            }
            state.key = 0;
            break;
        case kKeyF7:
            // The key is left in place, so typeahead is kept.
            GlobalSettings.AutoMode = !GlobalSettings.AutoMode;
            ShowAutoMode();
            break;
        case kKeyF8:
            if (GlobalSettings.GraphicsUsable) {
                // A slide show needs at least two tagged entries.
                if (state.tagged_count < 2) {
                    RefuseSlideShow();
                } else {
                    RunSlideShow();
                }
            }
            state.key = 0;
            break;
        // Only the flag is set; BrowseLoop ends and RunBrowser scans again.
        case kKeyF9: state.rescan = true; break;
        case kKeyF10: DrivePrompt(state); break;
        case kKeyMinus:
            if (GlobalSettings.GraphicsUsable && GlobalSettings.CurrentMode > 1) StepVideoMode(state, -1);
            break;
        case kKeyPlus:
            if (GlobalSettings.GraphicsUsable && GlobalSettings.CurrentMode < VideoModeCount) {
                StepVideoMode(state, +1);
            }
            break;
        // The Alt commands run only while an Alt key is held: the same codes also arrive
        // for some national letters typed without it.
        case kKeyAltI:
            if (!AltHeld()) break;
            SystemInformation();
            state.key = 0;
            break;
        case kKeyAltD:
            if (!AltHeld()) break;
            SlideDelayDialog();
            state.key = 0;
            break;
        case kKeyAltA:
            if (!AltHeld()) break;
            AnsiSettingsDialog();
            state.key = 0;
            break;
        case kKeyAltX:
            if (AltHeld()) DeleteFiles(state);
            break;
        case kKeyAltR:
            if (AltHeld()) RenameFile(state);
            break;
        case kKeyAltT:
            if (!AltHeld()) break;
            SetAllTags(state, 1);
            state.key = 0;
            break;
        case kKeyAltU:
            if (AltHeld()) SetAllTags(state, 0);
            break;
        default: break;
    }
}

// A linear search of the accepted keys.
bool Accepted(std::span<const uint8_t> keys, uint8_t key) {
    return std::find(keys.begin(), keys.end(), key) != keys.end();
}

bool QuitConfirmed() {
    OpenWindow(WindowTable[kQuitQuestionWindow]);
    WriteAt(1, 1, " Ok to quit VIZMOR (y/n)");
    // Typeahead is discarded so that a key pressed earlier cannot answer the question.
    DiscardPendingKeys();
    const bool yes = ReadYes();
    CloseWindow();
    return yes;
}

// Clears the same rows the list uses, so a shorter new list leaves no old names behind.
void BlankListRows() {
    const std::string blank(WindowWidth(), ' ');
    for (int row = 1; row <= WindowHeight() - 7; ++row) WriteAt(1, static_cast<uint8_t>(row), blank);
}

}  // namespace

uint16_t BrowseLoop() {
    HideCursor();
    BrowseState state;
    // The window keeps 7 lines for other things; the rest hold list rows.
    state.rows = static_cast<uint8_t>(WindowHeight() - 7);
    // Example: a width of 80 gives 80 / 39 = 2 columns.
    state.columns = WindowWidth() / kListColumnWidth;
    const bool empty = FileCatalogue.Count == 0;
    if (empty) {
        Beep(1000, 60);
        WriteAt(28, 6, "No files on this drive");
        WriteAt(28, 7, "Press F9 or F10...    ");
    } else {
        for (uint16_t index = 0; index < FileCatalogue.Count; ++index) {
            // Each entry's 1-based line within its column; example with rows 18: index 20 gets row
            // 3.
            FileCatalogue.Entries[index].Row = static_cast<uint8_t>(index % state.rows + 1);
        }
    }
    Redraw(state);
    for (;;) {
        // Taken before the command, so the highlight removed after the key is the one drawn before
        // it.
        const auto cursor = static_cast<uint16_t>(state.cursor);
        const auto screen_column = static_cast<uint16_t>(state.screen_column);
        if (!empty) DrawEntry(cursor, screen_column, true);
        do {
            state.key = ReadKeyCode();
        } while (empty ? !Accepted(kEmptyListKeys, state.key) : !Accepted(kListKeys, state.key));
        if (!empty) DrawEntry(cursor, screen_column, false);
        RunCommand(state);
        // A command that set the key to 0 has consumed it, and any keys typed meanwhile are
        // dropped.
        if (state.key == 0) DiscardPendingKeys();
        if (state.key == kKeyEsc || state.key == kKeyAltQ || state.rescan) break;
        if (state.key == kKeyEnter && !empty && CursorEntry(state).Kind == kDirectoryKind) break;
    }
    if (state.key == kKeyAltQ) return kBrowseQuit;
    if (state.key == kKeyEsc) return kBrowseAskQuit;
    if (state.key == kKeyEnter) return static_cast<uint16_t>(state.cursor);
    // Every other ending (F9, F10, a delete, a rename or a job) asks for a rescan.
    return kBrowseRescan;
}

void RunBrowser() {
    // Remembered so the browser can leave the user where the program started.
    GlobalSettings.StartDir = CurrentDirectory();
    HideCursor();
    ScanDirectory();
    ShowVideoMode();
    if (GlobalSettings.GraphicsUsable) ShowAutoMode();
    for (;;) {
        ShowPath(CurrentDirectory());
        uint16_t result = BrowseLoop();
        if (result == kBrowseQuit) break;
        if (result == kBrowseAskQuit) {
            if (QuitConfirmed()) break;
            // A declined quit goes on like a rescan.
            result = kBrowseRescan;
        }
        if (result != kBrowseRescan) {
            // A directory that vanished since the scan is simply not entered.
            const FileEntry& entry = FileCatalogue.Entries[result];
            if (entry.Kind == kDirectoryKind) platform::ChangeDirectory(EntryFileName(entry));
        }
        // Every pass ends with a fresh scan, so a changed directory or changed files are listed
        // anew.
        ScanDirectory();
        BlankListRows();
    }
    platform::ChangeDirectory(GlobalSettings.StartDir);
}

uint8_t ModeForPicture(uint16_t entry_index) {
    // A picture of 256 colours or fewer is never shown in a deeper mode than it needs.
    uint8_t mode = GlobalSettings.CurrentMode;
    // VideoModeList is indexed from 0, and modes are numbered from 1.
    if (VideoModeList[mode - 1].Bits > 8 && FileCatalogue.Entries[entry_index].Depth <= 8) {
        mode = AutoChooseMode(entry_index);
    }
    // AutoMode replaces whatever the current mode gave.
    if (GlobalSettings.AutoMode) mode = AutoChooseMode(entry_index);
    return mode;
}

uint8_t AutoChooseMode(uint16_t entry_index) {
    const FileEntry& entry = FileCatalogue.Entries[entry_index];
    // A depth of 1 is treated as 4, so a monochrome picture looks for a mode of at most 4 bits.
    const uint16_t depth = entry.Depth == 1 ? 4 : entry.Depth;
    int k = VideoModeCount - 1;
    while (k > 0 && VideoModeList[k].Bits > depth) --k;
    // Among the modes of that same depth just before it, it walks back while each one still holds
    // the picture; e.g. if three 8-bit modes 640x480, 800x600 and 1024x768 came last, a 640x400
    // picture ends at 640x480.
    while (k > 0 && VideoModeList[k - 1].Bits == VideoModeList[k].Bits &&
           VideoModeList[k - 1].Width >= entry.Width && VideoModeList[k - 1].Height >= entry.Height) {
        --k;
    }
    // The index is 0-based, the mode number 1-based.
    return static_cast<uint8_t>(k + 1);
}
