/*
 * Works out how much memory a vendor BIOS mode needs and sets one from a table: SetVendorMode
 * finds the number, checks the mode fits video memory, then ProgramVendorMode programs it as a
 * graphics mode.
 */
#include "machine/vga/private/vendor_modes.h"

#include "machine/vga/private/bios.h"

namespace machine::vga {

// A table pitch of 0 means derive it from the width: planar 800 wide gives 100 bytes per plane,
// 15-bit 640 wide gives 1280.
int PitchOf(const VendorMode& mode) {
    if (mode.pitch != 0) return mode.pitch;
    switch (mode.format) {
        case Format::kPlanar4: return mode.width / 8;
        case Format::kDirect15:
        case Format::kDirect16: return mode.width * 2;
        case Format::kDirect24: return mode.width * 3;
        case Format::kDirect32: return mode.width * 4;
        default: return mode.width;
    }
}

bool VendorModeFits(const State& state, const VendorMode& mode) {
    // Planar modes need the pitch times height in each of four planes.
    const uint64_t planes = mode.format == Format::kPlanar4 ? 4 : 1;
    return uint64_t(PitchOf(mode)) * mode.height * planes <= state.vram.size();
}

void ProgramVendorMode(State& state, const VendorMode& entry, uint16_t number, bool clear_memory) {
    // 200-line modes are scan-doubled to 400 lines, as the standard ones are.
    const int scan_lines = entry.height == 200 ? 400 : entry.height;
    ProgramGraphicsMode(state, {number, entry.format, entry.width, entry.height, PitchOf(entry), scan_lines, 16},
                        clear_memory);
    // Clearing it makes 4F03h report the BIOS mode byte instead of a VESA number.
    state.vesa_mode = 0;
}

bool SetVendorMode(State& state, std::span<const VendorMode> modes, uint16_t number, bool clear_memory) {
    for (const VendorMode& entry : modes) {
        if (entry.mode != number) continue;
        // The first entry with the number decides; one too large fails without trying later ones.
        if (!VendorModeFits(state, entry)) return false;
        ProgramVendorMode(state, entry, number, clear_memory);
        return true;
    }
    return false;
}

}  // namespace machine::vga
