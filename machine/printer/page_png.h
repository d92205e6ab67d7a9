#pragma once
// A printed page as a PNG file: one pixel per printer dot, black dots on white paper in one
// bit a pixel, with the printer's resolution in the file (pHYs), so that a page of a
// printer with oblong dots keeps its shape where the viewer honours it.

#include <string>

#include "machine/printer/printer_sheet.h"

namespace machine::printer {

// Answers false when the file cannot be written.
bool WritePagePng(const std::string& path, const PrinterPage& page);

}  // namespace machine::printer
