// Interrupt 10h AH=10h: attribute palette registers, overscan, blink, and the DAC blocks.
// An EGA BIOS has the palette register calls (00h-03h) only.

#include "machine/vga/private/bios.h"

namespace machine::vga {

namespace {

// The 16 palette registers followed by the overscan byte, the size of the table that AL=02h reads
// and AL=09h fills.
constexpr int kPaletteAndOverscan = 17;

// The entry number is masked to 0-255, so numbers past the end wrap (105h lands on 05h), and each
// component keeps only its 6 DAC bits.
void SetDacEntry(State& state, int entry, uint8_t red, uint8_t green, uint8_t blue) {
    uint8_t* rgb = &state.dac.rgb[(entry & 0xFF) * 3];
    rgb[0] = red & 0x3F;
    rgb[1] = green & 0x3F;
    rgb[2] = blue & 0x3F;
}

// Gray summing: 30 % red, 59 % green, 11 % blue, rounded.
void SumToGray(State& state, int first, int count) {
    // Entries wrap past 255 in the same way as in SetDacEntry.
    for (int i = 0; i < count; ++i) {
        uint8_t* rgb = &state.dac.rgb[((first + i) & 0xFF) * 3];
        // The weights 77, 151 and 28 out of 256 give the 30/59/11 split, and the +128 rounds. For
        // pure red 63: (4851 + 128) >> 8 = 19. White 63,63,63 stays 63.
        const uint8_t gray = static_cast<uint8_t>((77 * rgb[0] + 151 * rgb[1] + 28 * rgb[2] + 128) >> 8);
        rgb[0] = rgb[1] = rgb[2] = gray;
    }
}

}  // namespace

void PaletteService(State& state, platform::Registers& registers) {
    AttributeController& attribute = state.attribute;
    const uint8_t function = registers.al();
    // An EGA answers only 00h-03h; later functions return with every register unchanged.
    if (state.IsEga() && function > 0x03) return;
    switch (function) {
        case 0x00:  // set one palette register (or another attribute register)
            // BL is checked against the register count. Palette registers (below 16) keep 6 bits;
            // other attribute registers take BH whole.
            if (registers.bl() < attribute.value.size()) {
                attribute.value[registers.bl()] = registers.bl() < 16 ? (registers.bh() & 0x3F) : registers.bh();
            }
            break;
        case 0x01: attribute.value[0x11] = registers.bh(); break;
        case 0x02:
            // Nothing changes when GuestBytes yields no pointer.
            if (const uint8_t* table = GuestBytes(state, registers.es, registers.dx, kPaletteAndOverscan)) {
                for (int i = 0; i < 16; ++i) attribute.value[i] = table[i] & 0x3F;
                attribute.value[0x11] = table[16];
            }
            break;
        case 0x03:  // BL=0: bit 7 of an attribute brightens the background; 1: it blinks
            // Bit 3 of the attribute mode control register selects blinking.
            attribute.value[0x10] = static_cast<uint8_t>((attribute.value[0x10] & ~0x08) |
                                                         (registers.bl() ? 0x08 : 0));
            break;
        case 0x07:
            if (registers.bl() < attribute.value.size()) registers.set_bh(attribute.value[registers.bl()]);
            break;
        case 0x08: registers.set_bh(attribute.value[0x11]); break;
        case 0x09:
            if (uint8_t* table = GuestBytes(state, registers.es, registers.dx, kPaletteAndOverscan)) {
                for (int i = 0; i < 16; ++i) table[i] = attribute.value[i];
                table[16] = attribute.value[0x11];
            }
            break;
        // BX is the full entry number; DH red, CH green, CL blue.
        case 0x10: SetDacEntry(state, registers.bx, registers.dh(), registers.ch(), registers.cl()); break;
        case 0x12:
            // CX entries of three bytes each, stored from entry BX on, wrapping after 255.
            if (const uint8_t* table = GuestBytes(state, registers.es, registers.dx, registers.cx * 3u)) {
                for (int i = 0; i < registers.cx; ++i) {
                    SetDacEntry(state, registers.bx + i, table[i * 3], table[i * 3 + 1], table[i * 3 + 2]);
                }
            }
            break;
        case 0x13:  // colour paging: BL=0 selects the mode (BH=1: 16 pages of 16), BL=1 the page
            if (registers.bl() == 0) {
                // Bit 7 of the mode control register holds the paging mode that 14h and 1Ah read
                // back.
                attribute.value[0x10] = static_cast<uint8_t>((attribute.value[0x10] & 0x7F) |
                                                             ((registers.bh() & 1) << 7));
            } else if (registers.bl() == 1) {
                const bool sixteen_pages = attribute.value[0x10] & 0x80;
                // With 16 pages the page goes in bits 0-3 of register 14h. With 4 pages it goes in
                // bits 2-3, so BH=2 stores 08h.
                attribute.value[0x14] = sixteen_pages ? (registers.bh() & 0x0F)
                                                      : static_cast<uint8_t>((registers.bh() & 3) << 2);
            }
            break;
        case 0x15: {
            // BL is at most 255, so the offset stays inside the 768 bytes.
            const uint8_t* rgb = &state.dac.rgb[registers.bl() * 3];
            registers.set_dh(rgb[0]);
            registers.set_ch(rgb[1]);
            registers.set_cl(rgb[2]);
            break;
        }
        case 0x17:
            if (uint8_t* table = GuestBytes(state, registers.es, registers.dx, registers.cx * 3u)) {
                for (int i = 0; i < registers.cx * 3; ++i) {
                    // The index wraps modulo 768: BX=255, CX=2 reads entry 255, then entry 0.
                    table[i] = state.dac.rgb[(registers.bx * 3 + i) % state.dac.rgb.size()];
                }
            }
            break;
        case 0x18: state.dac.pixel_mask = registers.bl(); break;
        case 0x19: registers.set_bl(state.dac.pixel_mask); break;
        case 0x1A: {
            const bool sixteen_pages = attribute.value[0x10] & 0x80;
            registers.set_bl(sixteen_pages ? 1 : 0);
            // The inverse of 13h BL=1: the page comes back from bits 0-3 or bits 2-3.
            registers.set_bh(sixteen_pages ? attribute.value[0x14] & 0x0F : (attribute.value[0x14] >> 2) & 3);
            break;
        }
        // BX is the first entry, CX the count.
        case 0x1B: SumToGray(state, registers.bx, registers.cx); break;
        default: break;
    }
}

}  // namespace machine::vga
