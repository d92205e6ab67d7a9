#pragma once
// A printer whose bytes are appended to a host file (file:PATH).

#include <memory>
#include <string>

#include "machine/printer/printer_sink.h"

namespace machine::printer {

// nullptr when the file cannot be opened for appending.
std::unique_ptr<PrinterSink> OpenFileSink(const std::string& path);

}  // namespace machine::printer
