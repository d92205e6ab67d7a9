#pragma once
// Printing a black-and-white PCX picture on a matrix or LaserJet printer, one printer dot
// per picture pixel: the checks, the printer's questions, then the picture line by line as
// 8-dot bands or raster rows, with a progress bar and Esc to stop.

#include <string>

// Everything it reports, it reports itself. A picture that cannot be read throws
// platform::Failure after the printer has been given its closing command.
void PrintPcxFile(const std::string& name);
