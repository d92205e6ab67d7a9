#include "convert/convert_menu.h"

#include <array>
#include <string>

#include "catalogue/file_catalogue.h"
#include "colour/tone_settings_dialog.h"
#include "convert/writers.h"
#include "textui/failure_box.h"
#include "textui/global_settings.h"
#include "textui/menu.h"
#include "textui/screen.h"
#include "textui/window_table.h"

namespace {

using Writer = void (*)(const std::string& name, bool& cancelled);

// The BMP writer as the batch calls it: its store in extended memory when there is room,
// else in the temporary directory.
void WriteBmpFromBatch(const std::string& name, bool& cancelled) {
    WriteBmp(name, cancelled, true, GlobalSettings.TempDir);
}

struct Format {
    MenuItem item;
    Writer writer;
};

constexpr uint8_t kEpsChoice = 2;

const std::array<Format, 6> kFormats = {{
    {{" BMP (Windows 3)        ", 2, 1}, WriteBmpFromBatch},
    {{" EPS (Postscript)       ", 2, 2}, WriteEps},
    {{" LBM (Amiga IFF/ILBM)   ", 2, 3}, WriteLbm},
    {{" TGA (Truevision Targa) ", 2, 4}, WriteTga},
    {{" TIF (TIFF)             ", 2, 5}, WriteTif},
    {{" WPG (WordPerfect)      ", 2, 6}, WriteWpg},
}};

uint8_t ChooseFormat() {
    std::array<MenuItem, kFormats.size()> items;
    for (std::size_t i = 0; i < kFormats.size(); ++i) items[i] = kFormats[i].item;
    OpenWindow(WindowTable[kConvertMenuWindow]);
    const uint8_t choice = MenuChoose(items, 1, true);
    CloseWindow();
    return choice;
}

}  // namespace

void ConvertTaggedFiles() {
    const uint8_t choice = ChooseFormat();
    if (choice == 0) return;
    if (choice == kEpsChoice) ToneSettingsDialog(" Convert to EPS        ", true);
    // A cancelled EPS dialog leaves EpsSize 0: the batch then writes nothing.
    const bool skip = choice == kEpsChoice && GlobalSettings.EpsSize == 0;
    const Writer writer = kFormats[choice - 1].writer;

    bool cancelled = false;
    for (uint16_t index = 0; index < FileCatalogue.Count && !cancelled; ++index) {
        const FileEntry& entry = FileCatalogue.Entries[index];
        if (entry.Tagged == 0 || skip) continue;
        const std::string name = entry.Name.str();
        // A failure has cleaned up after itself and shown its box: the batch stops there.
        if (!RunJob([&] { writer(name, cancelled); })) break;
    }
}
