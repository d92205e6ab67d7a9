#pragma once
// Printing a black-and-white PCX picture on a matrix or LaserJet printer.

#include <string>

void PrintPcxFile(const std::string& name);
