// vbeprobe: reports the video BIOS extension's version, name and mode support on standard
// output, then ends with exit code 0.

#include "platform/dos.h"
#include "vbeprobe/report.h"
#include "vbeprobe/vesa_bios.h"

int VbeprobeMain() {
    VesaInfo info;
    if (!GetVesaInfo(info)) {
        platform::WriteStandardOutput(kNoVesaLine);
        return 0;
    }
    platform::WriteStandardOutput(VesaReport(info, IsModeSupported));
    return 0;
}
