// DetectChipset: the VESA probe with its mode list, then the probes of the other super-VGA
// families in their fixed order.

#include "svga/detection.h"

#include <algorithm>
#include <string>

#include "platform/memory.h"
#include "svga/chip_probes.h"
#include "svga/chipsets.h"
#include "svga/private/driver_state.h"
#include "svga/mode_tables.h"
#include "platform/interrupts.h"
#include "svga/video_bios.h"

namespace {

constexpr uint16_t kVesaSuccess = 0x004F;
constexpr uint16_t kEndOfModeList = 0xFFFF;

uint16_t InfoWord(platform::FarAddress block, uint16_t offset) {
    return platform::ReadWord({block.segment, static_cast<uint16_t>(block.offset + offset)});
}

bool CallVesaInfo() {
    const platform::FarAddress info = SvgaDriver.VesaInfoBlock;
    const platform::Registers answer = CallVideoBiosWithBuffer(0x4F00, 0, info.segment, info.offset);
    char signature[4];
    platform::CopyFromMemory(signature, info, 4);
    return answer.ax == kVesaSuccess && std::equal(signature, signature + 4, "VESA");
}

// "19 (VESA)" + blanks becomes "19 (VESA 1.2)" + the blanks left over: from the ")" on, a
// blank, major, ".", minor and ")" are written over the name.
void CompleteVesaName(uint16_t version) {
    // Appended piece by piece: " " + std::string makes GCC 12 report a false -Wrestrict.
    std::string text(" ");
    text += std::to_string(version >> 8);
    text += '.';
    text += std::to_string(version & 0xFF);
    text += ')';
    std::string& name = SvgaDriver.VesaChipsetName;
    constexpr size_t kClosingParenthesis = 8;
    if (name.size() < kClosingParenthesis + text.size()) name.resize(kClosingParenthesis + text.size(), ' ');
    name.replace(kClosingParenthesis, text.size(), text);
}

bool ProbeVesa() {
    if (SvgaDriver.SkipVesa || !CallVesaInfo()) return false;
    SvgaDriver.Chipset = kChipsetVesa;
    // 64 KB units; 64 MB and more would wrap the 16-bit kilobyte figure to 0, so it stops at 65535.
    SvgaDriver.VideoMemoryKb =
        static_cast<uint16_t>(std::min<uint32_t>(uint32_t{InfoWord(SvgaDriver.VesaInfoBlock, 18)} * 64, 0xFFFF));
    CompleteVesaName(InfoWord(SvgaDriver.VesaInfoBlock, 4));
    BuildVesaModeTable();
    return true;
}

bool ListedByBios(uint16_t mode) {
    for (uint16_t listed : SvgaDriver.VesaModeList) {
        if (listed == kEndOfModeList) return false;
        if (listed == mode) return true;
    }
    return false;
}

bool SupportedByHardware(uint16_t mode) {
    const platform::FarAddress info = SvgaDriver.VesaModeInfoBlock;
    if (CallVideoBiosWithBuffer(0x4F01, mode, info.segment, info.offset).ax != kVesaSuccess) return false;
    return (InfoWord(info, 0) & 0x0001) != 0;
}

}  // namespace

void BuildVesaModeTable() {
    const platform::FarAddress info = SvgaDriver.VesaInfoBlock;
    CallVideoBiosWithBuffer(0x4F00, 0, info.segment, info.offset);
    SvgaDriver.MaxColorBits = 24;
    const platform::FarAddress list{InfoWord(info, 16), InfoWord(info, 14)};
    uint8_t bytes[256];
    platform::CopyFromMemory(bytes, list, sizeof bytes);
    for (size_t i = 0; i < SvgaDriver.VesaModeList.size(); ++i) {
        SvgaDriver.VesaModeList[i] = static_cast<uint16_t>(bytes[2 * i] | (bytes[2 * i + 1] << 8));
    }
    int stored = 0;
    for (const ModeEntry& candidate : VesaCandidates()) {
        // Numbers below 100h would be kept unchecked; the candidates have none.
        if (candidate.Number >= 0x100 && (!ListedByBios(candidate.Number) || !SupportedByHardware(candidate.Number))) {
            continue;
        }
        SvgaDriver.VesaModeTable[stored++] = candidate;
        SvgaDriver.VesaModeTable[stored] = ModeEntry{};
    }
}

void DetectChipset() {
    SvgaDriver.Chipset = kChipsetVga;
    // The first probe that recognises its chip wins. The Chips and Technologies probe is a
    // BIOS query and runs twice, as it always has; it answers the same both times.
    constexpr bool (*kProbes[])() = {
        ProbeVesa,    ProbeAdvanceLogic, ProbeAti,    ProbeChipsAndTechnologies, ProbeCompaq, ProbeTrident,
        ProbeVideo7,  ProbeGenoa,        ProbeParadise, ProbeChipsAndTechnologies, ProbeMxic, ProbeTseng,
        ProbeRealtek, ProbeS3,           ProbeMatrox, ProbeAhead,                ProbeOak,
    };
    for (const auto probe : kProbes) {
        if (SvgaDriver.Chipset != kChipsetVga) break;
        probe();
    }
    platform::VideoBios(0x0003);
}
