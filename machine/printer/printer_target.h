#pragma once
// Where a printer port's bytes go, as VIZMOR_LPT1..VIZMOR_LPT3 say:
//   file:PATH     appended to a host file, one job after another
//   pipe:COMMAND  piped into a command of the user's, run by /bin/sh as written
//   page:FOLDER   a page printer that writes each finished page into FOLDER as a PNG

#include <string>
#include <string_view>

namespace machine::printer {

struct PrinterTarget {
    enum class Kind { kFile, kPipe, kPage };
    Kind kind = Kind::kFile;
    std::string where;  // the path, the command or the folder
};

// The target of port `index` (0 for LPT1) when its variable is not set: a file in the folder
// the program starts in, vizmor-lpt1.prn for LPT1.
PrinterTarget DefaultPrinterTarget(int index);

// Answers false for a value with no known kind or nothing after the colon.
bool ParsePrinterTarget(std::string_view text, PrinterTarget& target);

}  // namespace machine::printer
