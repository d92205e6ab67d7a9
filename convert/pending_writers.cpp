// The writers whose format code is not in the program yet convert nothing. This file goes
// away when the LBM and TIF writers arrive.
#include "convert/writers.h"

void WriteLbm(const std::string&, bool&) {}
void WriteTif(const std::string&, bool&) {}
