/*
 * Runs the program from start to exit. It first answers --help or --version, then initialises the
 * modules, sets defaults, finds the temporary directory and reads options, and stops with a
 * message when a start-up check fails. After that it records the CPU details, installs the
 * critical-error handler, allocates the long-lived buffers above a heap mark, and shows either the
 * command-line files or the browser. Shutdown undoes these steps in reverse order, and every path
 * that installed the critical-error vector restores it.
 */
#include "shell/startup.h"

#include <string>

#include "catalogue/file_catalogue.h"
#include "cpu/cpu_identification.h"
#include "pcx/codec_buffers.h"
#include "pcx/codec_tables.h"
#include "platform/dos.h"
#include "platform/memory.h"
#include "shell/browser.h"
#include "shell/current_directory.h"
#include "shell/file_list_screen.h"
#include "shell/command_line_view.h"
#include "svga/svga_driver.h"
#include "viewer/video_modes.h"
#include "shell/critical_error.h"
#include "shell/options.h"
#include "shell/temp_dir.h"
#include "shell/usage.h"
#include "textui/cursor_shape.h"
#include "textui/global_settings.h"
#include "textui/keyboard.h"
#include "textui/screen.h"
#include "textui/text_mode.h"
#include "textui/video_bios_text.h"
#include "textui/window_table.h"
#include "xms/xms.h"

namespace {

constexpr const char* kNoAdapterMessage = "VIZMOR can not use this videocard, sorry!";
constexpr const char* kMemoryMessage = "You need at least 480 Kb free RAM to run VIZMOR";
constexpr const char* kColumnsMessage = "You must have at least 80 columns to run VIZMOR";
// Compared with the free heap in whole KB, rounded down: 255,999 bytes count as 249 KB, which
// fails.
constexpr uint32_t kMinimumHeapKb = 250;
constexpr uint8_t kMinimumColumns = 80;

// Nine names, copied one by one into GlobalSettings.CpuNames once the checks pass.
constexpr const char* kCpuNames[9] = {"Z80",     "8086 or 8088", "80286", "80386", "80486",
                                      "Pentium", "80686",        "80786", "80886"};

// Step 1: each module's initialisation, in the fixed order.
void InitialiseModules() {
    InitScreen();
    SaveBreakVector();
    DriverInit();
    XmsInit();
    InitCodecTables();
}

// Step 2.
void SetDefaults() {
    GlobalSettings.CriticalError = false;
    GlobalSettings.Gamma = 100;
    GlobalSettings.Contrast = 100;
    GlobalSettings.EpsSize = 100;
    GlobalSettings.InvertOutput = false;
    GlobalSettings.PrinterDensity = 0;
    GlobalSettings.PrinterPort = 0;
    GlobalSettings.GraphicsUsable = true;
    // These two are left off here because ParseOptions runs afterwards and may turn them on.
    GlobalSettings.AutoMode = false;
    GlobalSettings.PcxOnly = false;
}

// Ends a failed start-up the way the checks do: a cleared screen, the message on standard
// output, exit code 1.
int RefuseToRun(const char* message) {
    // The screen is cleared first so that the message is not lost among leftover text.
    ClearScreen();
    platform::WriteStandardOutput(std::string(message) + "\r\n");
    return 1;
}


// Step 11 after the heap mark. Answers false when the long-lived buffers do not fit.
bool AllocateAndBuild() {
    // Returns at once if either allocation fails; the caller then releases the heap back to its
    // mark.
    if (!AllocateCodecBuffers() || !AllocateCatalogue()) return false;
    GlobalSettings.AdapterName = GetChipsetName();
    GlobalSettings.AdapterMemoryKb = GetVideoMemoryKb();
    DisableBreak();
    // The slide pause is counted in milliseconds, so the show starts with a 3-second pause.
    GlobalSettings.SlideDelay = 3000;
    GlobalSettings.AnsiDelay = 1;
    BuildVideoModeList();
    HideCursor();
    RestoreTextMode();
    BuildWindowTable();
    RestorePalette();
    return true;
}

// Step 14: the browser in its main frame until the user quits.
void RunMainScreen() {
    // The frame is stretched to the whole screen, with Right and Bottom counted from 0: 80 columns
    // give Right 79.
    TextWindow& frame = WindowTable[kBrowserFrameWindow];
    frame.Right = static_cast<uint8_t>(ScreenColumns() - 1);
    frame.Bottom = static_cast<uint8_t>(ScreenRows() - 1);
    OpenWindow(frame);
    DrawStaticScreen();
    RunBrowser();
    CloseWindow();
}

}  // namespace

const char* FailedStartupCheck() {
    // Checked in this order, and the first failure decides the message.
    if (GetChipset() == 0) return kNoAdapterMessage;
    if (platform::HeapFreeBytes() / 1024 < kMinimumHeapKb) return kMemoryMessage;
    if (ScreenColumns() < kMinimumColumns) return kColumnsMessage;
    return "";
}

int VizmorMain() {
    // Runs before GlobalSettings is cleared or any module is initialised, so help and version are
    // printed without touching the screen.
    if (AnswerHelpOrVersion()) return 0;

    GlobalSettings = {};  // every field is zero before the start-up begins
    InitialiseModules();
    SetDefaults();
    FindTempDir();
    ParseOptions();
    RestoreTextMode();
    // An empty message means every check passed.
    if (const char* message = FailedStartupCheck(); *message != '\0') return RefuseToRun(message);

    for (int i = 0; i < 9; ++i) GlobalSettings.CpuNames[static_cast<std::size_t>(i)] = kCpuNames[i];
    GlobalSettings.CpuType = DetectCpu();
    InstallCriticalErrorHandler();
    GlobalSettings.StartDir = CurrentDirectory();

    // The viewing part runs only when no critical error has been recorded since the defaults
    // cleared the flag.
    if (!GlobalSettings.CriticalError) {
        // Everything allocated after this mark is given back together, both on failure and at
        // shutdown.
        const uint32_t heap_mark = platform::HeapMark();
        if (!AllocateAndBuild()) {
            platform::HeapRelease(heap_mark);
            RestoreCriticalErrorVector();
            return RefuseToRun(kMemoryMessage);
        }

        OpenBackdropWindow();
        // The browser opens only when ViewCommandLine answers false.
        if (!ViewCommandLine()) RunMainScreen();

        // Undoes the set-up in reverse: the cursor, the backdrop window, the palette, break
        // handling, then the heap.
        ShowCursor();
        CloseWindow();
        RestorePalette();
        RestoreBreak();
        platform::HeapRelease(heap_mark);
    }

    RestoreCriticalErrorVector();
    RestoreTextMode();
    return 0;
}
