/*
 * Asks which printer to use, lets the user set the print options, and reports printer faults, each
 * in a table window opened and closed here. PrinterSettingsMenu resets the options to their
 * defaults on every call. It then redraws the values and runs the menu again whenever a toggling
 * item is chosen, writing each change straight into GlobalSettings and PrinterDpi for the print
 * job to read.
 */
#include "print/printer_menus.h"

#include <array>
#include <string>

#include "textui/global_settings.h"
#include "textui/key_codes.h"
#include "textui/menu.h"
#include "textui/raw_keyboard.h"
#include "textui/screen.h"
#include "textui/text_strings.h"
#include "textui/window_table.h"

namespace {

constexpr uint8_t kValueColumn = 18;
constexpr uint8_t kValueColour = 15;

enum SettingsItem : uint8_t { kPrintFile = 1, kInvert = 2, kDensity = 3, kPort = 4 };

// The LaserJet's resolutions in the order the menu steps through them.
constexpr std::array<uint16_t, 4> kLaserDpis = {75, 100, 150, 300};

// A dpi that is not in the list starts over at 75, and 300 wraps round to 75.
uint16_t NextDpi(uint16_t dpi) {
    for (std::size_t index = 0; index < kLaserDpis.size(); ++index) {
        if (kLaserDpis[index] == dpi) return kLaserDpis[(index + 1) % kLaserDpis.size()];
    }
    return kLaserDpis.front();
}

void ShowSettings(uint8_t printer_type, uint8_t text_colour) {
    SetTextColor(kValueColour);
    WriteAt(kValueColumn, kInvert, GlobalSettings.InvertOutput ? "YES" : "NO ");
    if (printer_type == MatrixPrinter) {
        WriteAt(kValueColumn, kDensity, GlobalSettings.PrinterDensity == 0 ? "LOW " : "HIGH");
    } else {
        WriteAt(kValueColumn, kDensity, NumToStr(PrinterDpi, 3, ' '));
    }
    // The port is shown as a digit counted from 1, so port 0 reads "1".
    WriteAt(kValueColumn, kPort, std::string(1, static_cast<char>('1' + GlobalSettings.PrinterPort)));
    SetTextColor(text_colour);
}

}  // namespace

uint8_t ChoosePrinterType() {
    static const std::array<MenuItem, 2> kItems = {{
        {" Matrix Printer   ", 2, 1},
        {" LaserJet Printer ", 2, 2},
    }};
    OpenWindow(WindowTable[kPrinterChoiceWindow]);
    const uint8_t choice = MenuChoose(kItems, 1, false);
    CloseWindow();
    return choice;
}

bool PrinterSettingsMenu(uint8_t printer_type) {
    GlobalSettings.InvertOutput = false;
    GlobalSettings.PrinterDensity = 0;
    GlobalSettings.PrinterPort = 0;
    PrinterDpi = 300;
    const std::array<MenuItem, 4> items = {{
        {" Print file    ", 2, kPrintFile},
        {" Invert output ", 2, kInvert},
        {printer_type == MatrixPrinter ? " Density       " : " Dots/Inch     ", 2, kDensity},
        {" Printer port  ", 2, kPort},
    }};
    const TextWindow& window = WindowTable[kPrintSettingsWindow];
    OpenWindow(window);
    uint8_t answer = kPrintFile;
    do {
        ShowSettings(printer_type, window.TextColor);
        answer = MenuChoose(items, answer, true);
        if (answer == kInvert) GlobalSettings.InvertOutput = !GlobalSettings.InvertOutput;
        if (answer == kDensity && printer_type == MatrixPrinter) {
            GlobalSettings.PrinterDensity = GlobalSettings.PrinterDensity == 0 ? 1 : 0;
        }
        if (answer == kDensity && printer_type != MatrixPrinter) PrinterDpi = NextDpi(PrinterDpi);
        // The port cycles 0, 1, 2, 0; with the digit shown from 1, that is ports 1 to 3.
        if (answer == kPort) GlobalSettings.PrinterPort = static_cast<uint8_t>((GlobalSettings.PrinterPort + 1) % 3);
    } while (answer == kInvert || answer == kDensity || answer == kPort);
    CloseWindow();
    // Answers true only when MenuChoose answered 0. Choosing Print file gives false, and
    // PrintPcxFile then goes on to print.
    return answer == 0;
}

void ShowPrinterError(PrinterStatus status) {
    // The first message that applies, in this order.
    const char* message = " Printer error!";
    // When several bits are set, Time out wins over I/O error, which wins over Out of Paper. A
    // status with none of the three bits shows the general text.
    if ((status & PrinterTimeOutBit) != 0) {
        message = "   Time out!";
    } else if ((status & PrinterIoErrorBit) != 0) {
        message = "  I/O Error!";
    } else if ((status & PrinterOutOfPaperBit) != 0) {
        message = " Out of Paper!";
    }
    OpenWindow(WindowTable[kPrinterErrorWindow]);
    WriteAt(1, 1, message);
    WriteAt(1, 2, "  Press Enter ");
    // Busy-waits until a key arrives. Only Enter closes the window; any other key is read and
    // dropped.
    for (;;) {
        while (!KeyWaiting()) {
        }
        if (ReadRawKey() == kKeyEnter) break;
    }
    CloseWindow();
}
