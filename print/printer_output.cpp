/*
 * Sends text to the printer one byte at a time through BIOS interrupt 17h on port PrinterPort, and
 * builds the matrix and LaserJet command sequences on that single sender. Each helper hands its
 * whole string to PrinterSend, which stops at the first byte whose status has a stop bit and
 * returns that status.
 */
#include "print/printer_output.h"

#include "platform/interrupts.h"
#include "textui/global_settings.h"
#include "textui/text_strings.h"

uint16_t PrinterDpi = 300;

namespace {

constexpr char kEsc = '\x1B';

std::string Decimal(uint16_t value) { return NumToStr(value, 0, ' '); }

}  // namespace

PrinterStatus PrinterSend(const std::string& text) {
    for (const char byte : text) {
        platform::Registers registers;
        registers.ax = static_cast<uint8_t>(byte);  // AH=00h: print the character in AL
        registers.dx = GlobalSettings.PrinterPort;
        platform::Interrupt(0x17, registers);
        // Example: status 28h gives 28h & 29h = 08h, so sending stops; a status of 90h gives 0 and
        // the next byte goes out.
        if ((registers.ah() & PrinterStopBits) != 0) return registers.ah();
    }
    return 0;
}

void SetLineSpacing(uint8_t which) {
    if (which == 1) PrinterSend(std::string{kEsc, '3', '\x18'});
    if (which == 2) PrinterSend(std::string{kEsc, '2'});
}

PrinterStatus LaserBeginGraphics(uint16_t dpi) {
    PrinterSend(std::string{kEsc} + "*t" + Decimal(dpi) + "R");
    return PrinterSend(std::string{kEsc} + "*r0A");
}

PrinterStatus LaserRowHeader(uint16_t n) { return PrinterSend(std::string{kEsc} + "*b" + Decimal(n) + "W"); }

PrinterStatus LaserEndPage() { return PrinterSend(std::string{kEsc} + "*rB\x0C"); }
