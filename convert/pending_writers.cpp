// The writers whose format code is not in the program yet convert nothing. This file goes
// away when the LBM, TIF, EPS and WPG writers arrive.
#include "convert/writers.h"

void WriteEps(const std::string&, bool&) {}
void WriteLbm(const std::string&, bool&) {}
void WriteTif(const std::string&, bool&) {}
void WriteWpg(const std::string&, bool&) {}
