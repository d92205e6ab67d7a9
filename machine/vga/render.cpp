#include "machine/vga/private/render.h"

#include <array>

#include "machine/vga/private/scan_out.h"

namespace machine::vga {

namespace {

// A level of 5 or 6 bits (a DAC component, a field of a high-colour pixel) on the 8-bit
// scale: its top bits repeated below it, so that the largest level becomes 255.
uint8_t Expand5(uint32_t value) { return static_cast<uint8_t>((value << 3) | (value >> 2)); }
uint8_t Expand6(uint32_t value) { return static_cast<uint8_t>((value << 2) | (value >> 4)); }

// 8-bit RGB of each DAC entry after the pixel mask.
using RgbTable = std::array<std::array<uint8_t, 3>, 256>;

RgbTable DacColours(const State& state) {
    RgbTable table{};
    for (int entry = 0; entry < 256; ++entry) {
        const int masked = entry & state.dac.pixel_mask;
        for (int c = 0; c < 3; ++c) table[entry][c] = Expand6(state.dac.rgb[masked * 3 + c]);
    }
    return table;
}

// The DAC entry a 4-bit colour reaches through the attribute controller: the palette
// register, with bits 4-5 or 4-7 from the colour select register.
uint8_t AttributeToDac(const State& state, uint8_t colour) {
    const AttributeController& attribute = state.attribute;
    colour &= attribute.value[0x12];  // colour plane enable
    uint8_t entry = attribute.value[colour & 0x0F] & 0x3F;
    const uint8_t select = attribute.value[0x14];
    if (attribute.value[0x10] & 0x80) entry = static_cast<uint8_t>((entry & 0x0F) | ((select & 0x03) << 4));
    return static_cast<uint8_t>(entry | ((select & 0x0C) << 4));
}

uint8_t VramByte(const State& state, uint64_t index) {
    return index < state.vram.size() ? state.vram[index] : 0;
}

void PutPixel(Frame& frame, int x, int y, const uint8_t* rgb) {
    uint8_t* out = &frame.rgb[(static_cast<std::size_t>(y) * frame.width + x) * 3];
    out[0] = rgb[0];
    out[1] = rgb[1];
    out[2] = rgb[2];
}

void RenderPlanar(const State& state, const ScanOut& display, Frame& frame, const RgbTable& dac) {
    const uint32_t start = display.start;
    std::array<uint8_t, 16> to_dac{};
    for (uint8_t colour = 0; colour < 16; ++colour) to_dac[colour] = AttributeToDac(state, colour);
    for (int y = 0; y < display.height; ++y) {
        for (int x = 0; x < display.width; x += 8) {
            const uint64_t address = uint64_t{start} + uint64_t(y) * display.pitch + x / 8;
            uint8_t planes[4];
            for (int p = 0; p < 4; ++p) planes[p] = VramByte(state, address * 4 + p);
            for (int bit = 0; bit < 8 && x + bit < display.width; ++bit) {
                const int shift = 7 - bit;
                const uint8_t colour = static_cast<uint8_t>(((planes[0] >> shift) & 1) | (((planes[1] >> shift) & 1) << 1) |
                                                            (((planes[2] >> shift) & 1) << 2) | (((planes[3] >> shift) & 1) << 3));
                PutPixel(frame, x + bit, y, dac[to_dac[colour]].data());
            }
        }
    }
}

void RenderLinear(const State& state, const ScanOut& display, Frame& frame, const RgbTable& dac) {
    for (int y = 0; y < display.height; ++y) {
        const uint64_t row = display.start + uint64_t(y) * display.pitch;
        for (int x = 0; x < display.width; ++x) {
            uint8_t rgb[3] = {0, 0, 0};
            switch (display.format) {
                case Format::kPacked8: {
                    const uint8_t* colour = dac[VramByte(state, row + x)].data();
                    rgb[0] = colour[0];
                    rgb[1] = colour[1];
                    rgb[2] = colour[2];
                    break;
                }
                case Format::kDirect15:
                case Format::kDirect16: {
                    const uint64_t at = row + 2 * uint64_t(x);
                    const uint32_t word = VramByte(state, at) | (VramByte(state, at + 1) << 8);
                    if (display.format == Format::kDirect15) {
                        rgb[0] = Expand5((word >> 10) & 0x1F);
                        rgb[1] = Expand5((word >> 5) & 0x1F);
                    } else {
                        rgb[0] = Expand5((word >> 11) & 0x1F);
                        rgb[1] = Expand6((word >> 5) & 0x3F);
                    }
                    rgb[2] = Expand5(word & 0x1F);
                    break;
                }
                case Format::kDirect24:
                case Format::kDirect32: {
                    // Blue at the lowest address, then green, then red.
                    const uint64_t at = row + uint64_t(x) * (display.format == Format::kDirect24 ? 3 : 4);
                    rgb[0] = VramByte(state, at + 2);
                    rgb[1] = VramByte(state, at + 1);
                    rgb[2] = VramByte(state, at);
                    break;
                }
                default: break;
            }
            PutPixel(frame, x, y, rgb);
        }
    }
}

}  // namespace

TextSnapshot SnapshotTextOf(const State& state) {
    const ScanOut display = DecodeScanOut(state);
    TextSnapshot snapshot;
    snapshot.columns = display.width;
    snapshot.rows = display.height;
    snapshot.character_height = display.character_height;
    snapshot.monochrome = display.monochrome;
    snapshot.blink_enabled = (state.attribute.value[0x10] & 0x08) != 0;
    snapshot.cells.resize(static_cast<std::size_t>(display.width) * display.height);
    // The start address counts characters; character c sits at even address 2c in plane 0
    // and its attribute at the same address in plane 1.
    const uint32_t start = display.start;
    for (std::size_t cell = 0; cell < snapshot.cells.size(); ++cell) {
        const uint64_t address = 2 * (uint64_t{start} + cell);
        snapshot.cells[cell].character = VramByte(state, address * 4);
        snapshot.cells[cell].attribute = VramByte(state, address * 4 + 1);
    }
    const int location = ((state.crtc[0x0E] << 8) | state.crtc[0x0F]) - static_cast<int>(start);
    snapshot.cursor_column = location >= 0 && display.width > 0 ? location % display.width : 0;
    snapshot.cursor_row = location >= 0 && display.width > 0 ? location / display.width : 0;
    snapshot.cursor_start = state.crtc[0x0A] & 0x1F;
    snapshot.cursor_end = state.crtc[0x0B] & 0x1F;
    // Bit 5 of the start line switches the cursor off; so does a start below the end, and
    // a cursor outside the screen is not seen either.
    snapshot.cursor_visible = !(state.crtc[0x0A] & 0x20) && snapshot.cursor_start <= snapshot.cursor_end &&
                              location >= 0 && location < display.width * display.height;
    return snapshot;
}

Frame RenderFrameOf(const State& state) {
    Frame frame;
    const ScanOut display = DecodeScanOut(state);
    if (display.format == Format::kText) return frame;
    frame.width = display.width;
    frame.height = display.height;
    frame.rgb.assign(static_cast<std::size_t>(frame.width) * frame.height * 3, 0);
    const RgbTable dac = DacColours(state);
    if (display.format == Format::kPlanar4) {
        RenderPlanar(state, display, frame, dac);
    } else {
        RenderLinear(state, display, frame, dac);
    }
    return frame;
}

}  // namespace machine::vga
