#pragma once
// The questions a print job asks before it starts (the kind of printer, the job's settings)
// and the box that reports a printer fault.

#include <cstdint>

#include "print/printer_output.h"

// 1 = matrix printer, 2 = LaserJet printer.
inline constexpr uint8_t MatrixPrinter = 1;
inline constexpr uint8_t LaserPrinter = 2;

// Window 28: the two kinds; it can only be left with Enter.
uint8_t ChoosePrinterType();

// Window 21: resets InvertOutput, PrinterDensity, PrinterPort and PrinterDpi to their
// defaults, then lets the user change them; true when the user left with Esc.
bool PrinterSettingsMenu(uint8_t printer_type);

// Window 22: what the status says went wrong, until Enter is pressed.
void ShowPrinterError(PrinterStatus status);
