#include "print/print_picture.h"

// Printing is not built yet: nothing is printed.
void PrintPcxFile(const std::string& /*name*/) {}
