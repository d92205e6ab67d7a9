#include "viewer/picture_palette.h"

#include <algorithm>

#include "catalogue/file_catalogue.h"
#include "pcx/ega_colour.h"
#include "pcx/pcx_header.h"
#include "platform/interrupts.h"
#include "platform/memory.h"
#include "svga/svga_driver.h"
#include "textui/global_settings.h"
#include "viewer/video_modes.h"

namespace {

const VideoMode& ShownMode() { return VideoModeList[GlobalSettings.CurrentMode - 1]; }

// Pictures shown through the 16 palette registers alone: deep pictures reduced to the EGA
// colours, and any picture on an adapter below VGA in a mode it has.
bool OnEgaPath(const FileEntry& entry) {
    return entry.Depth >= 8 || (ShownMode().Number <= 0x10 && GetChipset() < 3);
}

// The video BIOS reads register blocks from conventional memory at ES:DX.
platform::FarAddress TransferArea() {
    static platform::FarAddress area;
    static bool allocated = platform::StaticAllocate(768, area);
    (void)allocated;
    return area;
}

void CallVideoBios(uint16_t ax, uint16_t bx, uint16_t cx, const uint8_t* block, std::size_t length) {
    const platform::FarAddress area = TransferArea();
    if (block != nullptr) platform::CopyToMemory(area, block, length);
    platform::VideoBios(ax, bx, cx, area.offset, area.segment);
}

void SetPaletteRegisters() { CallVideoBios(0x1002, 0, 0, EgaRegisters.data(), EgaRegisters.size()); }

void SetColourRegisters(uint16_t count) { CallVideoBios(0x1012, 0, count, Palette.data(), count * 3u); }

}  // namespace

void PrepareEgaRegisters(uint16_t entry_index) {
    if (ShownMode().Bits != 4) return;
    const FileEntry& entry = FileCatalogue.Entries[entry_index];
    if (OnEgaPath(entry)) {
        if (entry.Depth == 1) {
            std::fill(EgaRegisters.begin(), EgaRegisters.begin() + 15, uint8_t{0});
            EgaRegisters[15] = 63;  // white
        } else if (entry.Depth == 4) {
            for (int i = 0; i < 16; ++i) {
                EgaRegisters[i] = RgbToEga(Palette[3 * i], Palette[3 * i + 1], Palette[3 * i + 2]);
            }
        } else {
            EgaRegisters = DefaultEgaRegisters;
        }
        BuildNearestEga(256);
    } else {
        for (uint8_t i = 0; i < 16; ++i) EgaRegisters[i] = i;
        EgaRegisters[16] = 0;  // border
    }
}

void ProgramPalette(uint16_t entry_index) {
    const FileEntry& entry = FileCatalogue.Entries[entry_index];
    auto all_zero = [](std::size_t bytes) {
        return std::all_of(Palette.begin(), Palette.begin() + static_cast<std::ptrdiff_t>(bytes),
                           [](uint8_t b) { return b == 0; });
    };
    // A picture without a palette keeps the colours the mode switch left.
    if ((entry.Depth == 4 && all_zero(48)) || (entry.Depth == 8 && all_zero(768))) return;
    switch (ShownMode().Bits) {
        case 4:
            if (OnEgaPath(entry)) {
                SetPaletteRegisters();
            } else {
                CallVideoBios(0x1013, 0x0100, 0, nullptr, 0);  // 16 pages of 16 colour registers
                SetPaletteRegisters();
                SetColourRegisters(16);
            }
            break;
        case 8: SetColourRegisters(256); break;
        default: break;
    }
}
