// Fuzzes the whole read path of a PCX file: the quick test, the header and palette, and every
// line of the picture decoded through the ring and run through the converters of its kind.
// The input is the file. Header bytes the reader does not examine choose the palette units
// and the tone settings, so the fuzzer explores them too.

#include <algorithm>
#include <cstddef>
#include <cstdint>

#include "fuzz/fuzz_machine.h"
#include "pcx/codec_buffers.h"
#include "pcx/codec_tables.h"
#include "pcx/ega_colour.h"
#include "pcx/gray_lines.h"
#include "pcx/line_converters.h"
#include "pcx/pcx_header.h"
#include "pcx/pcx_line_reader.h"
#include "platform/failure.h"

namespace {

// Bounds the work per input, so that thousands of inputs run a second: a header may claim
// 65535 lines of 11404 bytes, and the lines after the first few take no new paths.
constexpr uint32_t kMaxDecodedBytes = 32u << 10;

struct Harness : FuzzMachine {
    Harness() : FuzzMachine("pcx-fuzz") {
        InitCodecTables();
        EgaRegisters = DefaultEgaRegisters;
        if (!AllocateCodecBuffers()) std::abort();
    }
};

void ConvertLine(bool dac_range, bool invert) {
    const uint16_t width = PictureWidth;
    const uint16_t plane_bytes = PcxHeader.BytesPerLine;
    switch (ImageKind) {
        case kMonoKind:
            if (invert) MonoToPlanes(width); else MonoToBytes(width);
            break;
        case kPlanarKind:
            GrayFromPlanes(plane_bytes, width, invert);
            PlanesToBytes(plane_bytes);
            std::copy_n(DecodedLine.begin(), width, WorkLine.begin());
            BytesToPlanes(width);
            break;
        case kIndexedKind:
            if (invert) IndicesToEgaPlanes(width); else IndicesToTriples(width);
            break;
        case kRgbKind:
            GrayFromRgb(plane_bytes, dac_range, invert);
            if (invert) {
                RgbTo565(width, plane_bytes);
            } else {
                RgbTo332(plane_bytes);
                IndicesToEgaPlanes(plane_bytes);
            }
            break;
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static Harness harness;
    harness.Place("F.PCX", data, size);
    if (!IsPcxFile("F.PCX")) return 0;
    // Filler bytes 70-74 of the header: palette units, gamma, contrast.
    const bool dac_range = PcxHeader.Filler[0] & 1;
    const bool invert = PcxHeader.Filler[0] & 2;
    const uint16_t gamma = static_cast<uint16_t>(PcxHeader.Filler[1] | PcxHeader.Filler[2] << 8);
    const uint16_t contrast = static_cast<uint16_t>(PcxHeader.Filler[3] | PcxHeader.Filler[4] << 8);
    try {
        if (ReadPcxHeader("F.PCX", dac_range, gamma, contrast) != PcxRefusal::kNone) return 0;
        BuildNearestEga(256);
        PcxLineReader reader;
        reader.Open("F.PCX");
        const uint32_t line_bytes = 4u * PcxHeader.BytesPerLine + 1;
        const uint32_t lines = std::min<uint32_t>(PictureHeight, kMaxDecodedBytes / line_bytes + 1);
        for (uint32_t y = 0; y < lines; ++y) {
            reader.ReadLine();
            ConvertLine(dac_range, invert);
        }
    } catch (const platform::DosFailure&) {
        // A file too short for its palette: the job would show the cause and go on.
    }
    return 0;
}
