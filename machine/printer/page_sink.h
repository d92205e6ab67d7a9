#pragma once
// A page printer (page:FOLDER): it reads the job's first escape sequences to tell an ESC/P
// matrix stream from a PCL LaserJet stream, runs the stream through that printer's
// interpreter and writes each finished page into FOLDER as lpt1-page-0001.png,
// lpt1-page-0002.png, ..., numbered on after the pages already there.

#include <memory>
#include <string>

#include "machine/printer/printer_sink.h"

namespace machine::printer {

// nullptr when FOLDER is no folder this process can write into.
std::unique_ptr<PrinterSink> OpenPageSink(const std::string& folder, const std::string& port_name);

}  // namespace machine::printer
