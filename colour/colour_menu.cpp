/*
 * Lets the user pick one of four colour transformations and the settings it needs, then runs the
 * chosen job on every tagged catalogue file in turn. The choices are left in GlobalSettings,
 * DitherType and ExpandFactor, and in the local method and bits. A zero left in them means a menu
 * or the dialog was closed with Esc, and then no job runs. The batch stops at the first job that
 * is cancelled or fails.
 */
#include "colour/colour_menu.h"

#include <array>
#include <functional>
#include <string>

#include "catalogue/file_catalogue.h"
#include "colour/colour_jobs.h"
#include "colour/tone_settings_dialog.h"
#include "textui/failure_box.h"
#include "textui/global_settings.h"
#include "textui/menu.h"
#include "textui/screen.h"
#include "textui/window_table.h"

namespace {

// MenuChoose's result is compared against these values, and kNone is the 0 that an Esc leaves.
enum Transformation : uint8_t { kNone = 0, kGray = 1, kMono = 2, kEga = 3, kVga = 4 };

const std::array<MenuItem, 4> kTransformations = {{
    {" Convert to gray             ", 2, 1},
    {" Convert to 2 colors (B/W)   ", 2, 2},
    {" Convert to 16 colors (EGA)  ", 2, 3},
    {" Convert to 256 colors (VGA) ", 2, 4},
}};
const std::array<MenuItem, 2> kDitherTypes = {{
    {" Floyd-Steinberg ", 2, 1},
    {" Burkes          ", 2, 2},
}};
const std::array<MenuItem, 3> kScales = {{
    {" Same size    ", 2, 1},
    {" Expand 200 % ", 2, 2},
    {" Expand 300 % ", 2, 3},
}};
const std::array<MenuItem, 3> kReductionMethods = {{
    {" Remap colors           ", 2, 4},
    {" Floyd/Steinberg dither ", 2, 5},
    {" Burkes dither          ", 2, 6},
}};

// Black and white: the dither type, then the scale, then the settings; each Esc leaves a 0.
void ChooseMonoSettings() {
    // Inversion is switched off first, so each black-and-white run starts without inversion,
    // whatever an earlier run left.
    GlobalSettings.InvertOutput = false;
    OpenWindow(WindowTable[kDitherTypeWindow]);
    DitherType = MenuChoose(kDitherTypes, 1, true);
    if (DitherType != 0) {
        OpenWindow(WindowTable[kScaleWindow]);
        ExpandFactor = MenuChoose(kScales, 1, true);
        if (ExpandFactor != 0) ToneSettingsDialog(" Dither file(s)        ", false);
        CloseWindow();
    }
    CloseWindow();
}

}  // namespace

uint8_t ChooseReductionMethod() {
    OpenWindow(WindowTable[kReductionMenuWindow]);
    WriteAt(2, 1, "When reducing no. of colors");
    WriteAt(2, 2, "use the following:");
    const uint8_t method = MenuChoose(kReductionMethods, 1, true);
    CloseWindow();
    return method;
}

void TransformColors() {
    OpenWindow(WindowTable[kColourMenuWindow]);
    // Both are reset to 100 on every visit, so a value left by an earlier run does not carry into
    // the job test below.
    GlobalSettings.Gamma = 100;
    GlobalSettings.Contrast = 100;
    const uint8_t choice = MenuChoose(kTransformations, 1, true);
    uint8_t method = 0;
    uint8_t bits = 0;
    switch (choice) {
        case kGray: ToneSettingsDialog(" Convert to gray       ", false); break;
        case kMono: ChooseMonoSettings(); break;
        case kEga:
            method = ChooseReductionMethod();
            // bits is the target depth that ReduceColors receives: 4 for 16 colours, 8 for 256.
            bits = 4;
            break;
        case kVga:
            method = ChooseReductionMethod();
            bits = 8;
            break;
        default: break;
    }
    CloseWindow();

    // The job of the choice, or none when a menu or the dialog was left with Esc.
    std::function<void(const std::string&, bool&)> job;
    if (choice == kGray && GlobalSettings.Gamma > 0 && GlobalSettings.Contrast > 0) job = ConvertToGray;
    if (choice == kMono && DitherType > 0 && ExpandFactor > 0) job = DitherToMono;
    if ((choice == kEga || choice == kVga) && method > 0) {
        // The lambda copies bits and method, so they stay the same for every file of the batch.
        job = [bits, method](const std::string& name, bool& cancelled) { ReduceColors(name, cancelled, bits, method); };
    }
    if (!job) return;

    bool cancelled = false;
    // Files are visited in catalogue order, and a job that sets cancelled ends the batch after it.
    for (uint16_t index = 0; index < FileCatalogue.Count && !cancelled; ++index) {
        const FileEntry& entry = FileCatalogue.Entries[index];
        if (entry.Tagged == 0) continue;
        const std::string name = entry.Name.str();
        // A failure has cleaned up after itself and shown its box: the batch stops there.
        if (!RunJob([&] { job(name, cancelled); })) break;
    }
}
