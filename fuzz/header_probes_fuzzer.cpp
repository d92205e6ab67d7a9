// Fuzzes the header probes of the catalogue: the input's first byte chooses the kind, the
// rest is the file the probe finds in an otherwise empty folder.

#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "catalogue/file_catalogue.h"
#include "catalogue/header_probes.h"
#include "fuzz/fuzz_machine.h"

namespace {

struct Harness : FuzzMachine {
    Harness() : FuzzMachine("probe-fuzz") {
        if (!AllocateCatalogue()) std::abort();
    }
};

struct Probe {
    const char* name;
    void (*run)(uint16_t& count);
};
constexpr Probe kProbes[] = {{"X.PCX", ProbePcxFiles}, {"X.GIF", ProbeGifFiles}, {"X.WPG", ProbeWpgFiles},
                             {"X.TGA", ProbeTgaFiles}, {"X.TIF", ProbeTifFiles}, {"X.LBM", ProbeLbmFiles},
                             {"X.BMP", ProbeBmpFiles}};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    static Harness harness;
    if (size == 0) return 0;
    const Probe& probe = kProbes[data[0] % std::size(kProbes)];
    harness.Place(probe.name, data + 1, size - 1);
    uint16_t count = 0;
    probe.run(count);
    harness.pc.machine().dos->RemoveMemoryFile(probe.name);
    return 0;
}
